/*
 * Decides whether an answer is offered by joining three tests: visited pages, variables with a
 * lua_if script, and the edition filter. checkAllConditions evaluates the first two before it
 * joins them, so a failed visit test does not keep the script from running. The variable test has
 * a fixed order: one group of comparisons, then the script, then a second group that reads the
 * values the script left behind.
 */
#include "engine/conditions.h"

#include <cmath>
#include <span>

#include "core/balance.h"
#include "core/edition.h"
#include "engine/comparison.h"
#include "engine/history.h"
#include "engine/open_book.h"
#include "engine/variables.h"
#include "script/lua.h"

namespace moon {
namespace {

// Pairs a field of the answer with the orderings under which its comparisons hold.
struct Comparison {
    Field field;
    /// Values that cannot be compared are unordered, which only `var_not` accepts.
    bool (*accepts)(std::partial_ordering);
};

constexpr Comparison kBeforePredicate[] = {
    {field::var_equal, [](std::partial_ordering order) { return std::is_eq(order); }},
    {field::var_not, [](std::partial_ordering order) { return std::is_neq(order); }},
    {field::var_need, [](std::partial_ordering order) { return std::is_gteq(order); }},
};

// With x at 3, the pair x, 3 passes var_no_more but fails var_more and var_less.
constexpr Comparison kAfterPredicate[] = {
    {field::var_more, [](std::partial_ordering order) { return std::is_gt(order); }},
    {field::var_no_more, [](std::partial_ordering order) { return std::is_lteq(order); }},
    {field::var_less, [](std::partial_ordering order) { return std::is_lt(order); }},
};

// An answer without pairs in these fields passes, and the first pair that fails ends the test.
bool allHold(std::span<const Comparison> comparisons, const Answer& answer, const Variables& variables) {
    for (const Comparison& comparison : comparisons) {
        const Values list = answer.list(comparison.field).values();
        // The list is flat: name, operand, name, operand. A last entry without a partner is
        // skipped.
        for (std::size_t at = 0; at + 1 < list.size(); at += 2) {
            const Value left = variables.valueOf(list[at].textForm());
            if (!comparison.accepts(compareValues(left, variables.operand(list[at + 1])))) return false;
        }
    }
    return true;
}

}  // namespace

bool Conditions::checkAllConditions(const Answer& answer) const {
    const bool historyHolds = calculateNeedForAnswer(answer);
    const bool variablesHold = calculateNeedVarForAnswer(answer);
    return historyHolds && variablesHold && allowAnswer(answer);
}

bool Conditions::calculateNeedForAnswer(const Answer& answer) const {
    const Table need = answer.normalizedList(in_.lua, field::need);
    if (!need) return true;
    // In author mode an empty list counts as no condition and is removed. Otherwise it reaches the
    // loop with no entries, where it holds, or fails if need_sometimes is set.
    if (in_.book.canEdit && need.get(1).isNil()) {
        dropEmptyNeed(answer);
        return true;
    }

    bool all = true;
    bool any = false;
    for (const Value& entry : need) {
        const auto page = pageOf(entry).asNumber();
        // An entry without a page number fails the whole condition, even under need_sometimes
        // after an earlier match.
        if (!page) return false;
        // The sign tells what is wanted: 5, -7 holds when page 5 has been visited and page 7 has
        // not.
        const bool wanted = *page > 0;
        const Value named = std::abs(*page);
        // A table entry keeps its first element, but its page loses the sign, because the history
        // is asked about page 7, not -7.
        const Value visit = entry.isTable() ? Value(in_.lua.list({entry[1], named})) : named;
        const bool seen =
            answer.has(field::need_ever) ? in_.history.everVisited(visit) : in_.history.visited(visit);
        all = all && seen == wanted;
        any = any || seen == wanted;
    }
    return answer.has(field::need_sometimes) ? any : all;
}

void Conditions::dropEmptyNeed(const Answer& answer) const {
    answer.erase(field::need);
    // The answer is a copy of one of these.
    for (const Answer& stored : in_.book.page(in_.book.id).answers()) {
        const Table need = stored.list(field::need);
        if (need && need.get(1).isNil()) stored.erase(field::need);
    }
}

bool Conditions::calculateNeedVarForAnswer(const Answer& answer) const {
    // The script runs whatever came before it, and the later tests see what it changes.
    const bool before = allHold(kBeforePredicate, answer, in_.variables);
    const bool predicate = predicateHolds(answer);
    // The second group is skipped when the result is already false, which loses nothing because it
    // changes nothing.
    return before && predicate && allHold(kAfterPredicate, answer, in_.variables);
}

bool Conditions::predicateHolds(const Answer& answer) const {
    const Value code = answer.get(field::lua_if);
    return !code.isText() || in_.book.canEdit || in_.runScript(code.view(), field::lua_if).truthy();
}

bool Conditions::allowAnswer(const Answer& answer) const {
    const Value filter = answer.first(field::allow);
    const bool single = in_.edition.SINGLE_BOOK_MODE || in_.balance.isQuestMonetized(in_.book.bookId());
    // A filter other than these two words lets the answer through.
    if (filter.view() == "single") return single;
    if (filter.view() == "quests") return !single;
    return true;
}

}  // namespace moon

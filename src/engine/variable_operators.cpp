/*
 * Carries out the variable changes that an answer lists. applyVariableOperators goes through
 * kOperators in order, cuts each operator's flat list into steps, and hands every step as Operands
 * to one Calculator method. The methods share one set of variables, so a step sees what the
 * earlier steps wrote, and both the order of the table and the order within a list affect the
 * result. Most arithmetic results pass through roundToThousandth, while a quotient is floored.
 */
#include "engine/variable_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/comparison.h"
#include "engine/variables.h"
#include "platform/random.h"
#include "script/numbers.h"

namespace moon {
namespace {

/// A text joined to itself doubles, so a short list could otherwise use up all memory.
constexpr std::size_t kLongestText = 4 << 20;

/// Keeps bounds and the sums of weights well inside 64 bits.
constexpr double kLargestWhole = 1e15;

double numberOf(const Value& value) {
    return value.toNumber().value_or(0);
}

// Rounds down, also below zero: 2.9 gives 2 and -2.5 gives -3. NaN must be caught first, because
// clamp lets it through and converting it to an integer is undefined; infinities end at the
// limits.
std::int64_t wholePart(const Value& value) {
    const double number = numberOf(value);
    if (std::isnan(number)) return 0;
    return static_cast<std::int64_t>(std::floor(std::clamp(number, -kLargestWhole, kLargestWhole)));
}

Value rounded(const Value& value) {
    const auto number = value.asNumber();
    return number ? roundToThousandth(*number) : value;
}

/// The entries that one operator takes in one step; nil past the end of its list.
class Operands {
public:
    // Needs first <= list.size(), or the subtraction in size() wraps round. The list is held by
    // reference and must outlive this object.
    Operands(const Values& list, std::size_t first) : list_(list), first_(first) {}

    // The bound is the end of the whole list, not of the step, so a method must not index past its
    // own stride: in[2] of a pair operator would be the next step's target.
    Value operator[](std::size_t index) const { return index < size() ? list_[first_ + index] : Value(); }
    std::size_t size() const { return list_.size() - first_; }

private:
    const Values& list_;
    std::size_t first_;
};

class Calculator {
public:
    Calculator(Variables& variables, Random& random, const StoredVariable& storedVariable)
        : variables_(variables), random_(random), storedVariable_(storedVariable) {}

    // The second entry names a variable that holds another variable's name. If p holds "gold" and
    // gold is 5, the pair x, p sets x to 5.
    void pointerGet(Operands in) {
        if (!in[1].isText()) return;
        const Value name = valueOf(in[1]);
        if (name.isText()) assign(in[0], valueOf(name));
    }

    // Here the target is the indirect one: if p holds "gold" and a is 7, the pair p, a sets gold
    // to 7.
    void pointerPut(Operands in) {
        const Value name = valueOf(in[0]);
        if (name.isText() && in[1].isText()) assign(name, valueOf(in[1]));
    }

    void set(Operands in) { assign(in[0], in[1].isNil() ? Value() : rounded(operand(in[1]))); }

    // The target comes last, after the source and the name to look up there. A variable that is
    // not stored counts as 0, and an incomplete triple is skipped.
    void setFrom(Operands in) {
        if (in.size() < 3) return;
        const auto name = in[1].asText();
        if (!name) return assignNothing(in[2]);
        assign(in[2], rounded(storedVariable_(in[0].textForm(), *name).orElse(0)));
    }

    void setText(Operands in) {
        if (!in[1].isText()) return assignNothing(in[0]);
        assign(in[0], in[1]);
    }

    void copyText(Operands in) {
        if (!in[1].isText()) return assignNothing(in[0]);
        assign(in[0], textValueOf(in[1]));
    }

    void drawBetween(Operands in) {
        const std::int64_t first = wholePart(operand(in[1]));
        const std::int64_t second = wholePart(operand(in[2]));
        // The bounds may come in either order: 5.7 and 2 are floored to 5 and 2, then drawn as
        // between 2 and 5.
        assign(in[0], random_.between(std::min(first, second), std::max(first, second)));
    }

    void drawFrom(Operands in) {
        if (in.size() < 2 || !in[0].isText()) return;
        const auto draw = [&] { return in[random_.between<std::size_t>(1, in.size() - 1)]; };
        Value drawn = draw();
        // This check has to come before the loop, which would never end if every candidate were
        // excluded.
        if (excluded(drawn) && allExcluded(in)) return;
        while (excluded(drawn)) drawn = draw();
        assign(in[0], operand(drawn));
    }

    void drawWeighted(Operands in) {
        if (in.size() <= 2 || !in[0].isText()) return;
        // Entry n is the sum of the first n + 1 weights.
        std::vector<std::int64_t> sums;
        std::int64_t total = 0;
        for (std::size_t at = 1; at < in.size(); at += 2) {
            // The cap leaves room for one more weight of at most kLargestWhole, so the sum cannot
            // overflow.
            total = std::min(total + weightOf(in[at], in[at + 1]), std::int64_t{1} << 62);
            sums.push_back(total);
        }
        const auto drawn = random_.between<std::int64_t>(1, std::max<std::int64_t>(total, 1));
        // Takes the first sum that reaches the draw. Weights 2, 0, 3 give sums 2, 2, 5: a draw of
        // 1 or 2 picks the first candidate, 3 to 5 the third, and the zero weight is never picked.
        // If all weights are 0, the draw is 1, no sum reaches it, and nothing is assigned.
        const auto chosen = static_cast<std::size_t>(std::ranges::lower_bound(sums, drawn) - sums.begin());
        if (chosen < sums.size()) assign(in[0], operand(in[1 + 2 * chosen]));
    }

    void multiply(Operands in) { assign(in[0], roundToThousandth(left(in) * right(in))); }
    // A divisor of 0 counts as 1: 7 by 2 gives 3, -7 by 2 gives -4, and 7 by 0 gives 7.
    void divide(Operands in) { assign(in[0], std::floor(left(in) / (right(in) == 0 ? 1 : right(in)))); }
    void add(Operands in) { assign(in[0], roundToThousandth(left(in) + right(in))); }
    void subtract(Operands in) { assign(in[0], roundToThousandth(left(in) - right(in))); }

    void concat(Operands in) {
        std::string text = textValueOf(in[0]).textForm();
        if (in[1].isText()) text += textValueOf(in[1]).textForm();
        // A result that is too long is dropped whole, so the target keeps its old text.
        if (text.size() <= kLongestText) assign(in[0], std::move(text));
    }

    void atMost(Operands in) { limit(in, std::partial_ordering::greater); }
    void atLeast(Operands in) { limit(in, std::partial_ordering::less); }

private:
    Value valueOf(const Value& name) const { return variables_.valueOf(name.textForm()); }
    Value textValueOf(const Value& name) const { return variables_.get(name.textForm()).orElse(""); }
    Value operand(const Value& value) const { return variables_.operand(value); }
    double left(Operands in) const { return numberOf(valueOf(in[0])); }
    double right(Operands in) const { return numberOf(operand(in[1])); }

    void assign(const Value& target, const Value& value) {
        if (const auto name = target.toText()) variables_.set(*name, value);
    }

    /// A local target stays as it is, but a global one is removed: books may rely on that.
    void assignNothing(const Value& target) {
        if (globalName(target.view())) assign(target, {});
    }

    void limit(Operands in, std::partial_ordering beyond) {
        if (in.size() < 2) return;
        const Value value = valueOf(in[0]);
        const Value bound = operand(in[1]);
        // With a bound of 10, atMost turns 12 into 10 and leaves 8 alone. Values that cannot be
        // ordered match neither direction, so the value stays.
        assign(in[0], compareValues(value, bound) == beyond ? rounded(bound) : value);
    }

    bool excluded(const Value& candidate) const {
        // The mark is the text "nil" held by the variable that the candidate names, not a missing
        // value.
        return candidate.isText() && valueOf(candidate) == Value("nil");
    }

    bool allExcluded(Operands in) const {
        for (std::size_t at = 1; at < in.size(); ++at) {
            if (!excluded(in[at])) return false;
        }
        return true;
    }

    std::int64_t weightOf(const Value& candidate, const Value& weight) const {
        if (excluded(candidate) || excluded(weight)) return 0;
        return std::max<std::int64_t>(wholePart(operand(weight)), 0);
    }

    Variables& variables_;
    Random& random_;
    const StoredVariable& storedVariable_;
};

struct Operator {
    Field field;
    /// How many entries of the list each step takes.
    std::size_t stride;
    void (Calculator::*apply)(Operands);
};

// Added to 0, this stride passes the end of any list, so the operator runs once and sees all
// entries.
constexpr std::size_t kWholeList = SIZE_MAX;

/// Books rely on this order: for instance, a multiplication comes before an addition.
constexpr Operator kOperators[] = {
    {field::var_pointer_get, 2, &Calculator::pointerGet},
    {field::var_pointer_put, 2, &Calculator::pointerPut},
    {field::var_set, 2, &Calculator::set},
    {field::var_set_from, 3, &Calculator::setFrom},
    {field::var_str_set, 2, &Calculator::setText},
    {field::var_str_copy, 2, &Calculator::copyText},
    {field::var_random, 3, &Calculator::drawBetween},
    {field::var_random_from, kWholeList, &Calculator::drawFrom},
    {field::var_random_from_weight, kWholeList, &Calculator::drawWeighted},
    {field::var_mult, 2, &Calculator::multiply},
    {field::var_div, 2, &Calculator::divide},
    {field::var_add, 2, &Calculator::add},
    {field::var_concat, 2, &Calculator::concat},
    {field::var_sub, 2, &Calculator::subtract},
    {field::var_max, 2, &Calculator::atMost},
    {field::var_min, 2, &Calculator::atLeast},
};

}  // namespace

void applyVariableOperators(const Answer& answer, Variables& variables, Random& random,
                            const StoredVariable& storedVariable) {
    Calculator calculator(variables, random, storedVariable);
    for (const Operator& op : kOperators) {
        const Values list = answer.list(op.field).values();
        for (std::size_t first = 0; first < list.size(); first += op.stride) {
            (calculator.*op.apply)(Operands(list, first));
        }
    }
}

double roundToThousandth(double number) {
    constexpr double kStep = 0.001;
    double steps = 0;
    const double fraction = std::modf(std::abs(number) / kStep, &steps);
    if (fraction == 0 || std::isnan(fraction)) return number;

    const std::string digits = numberToText(fraction);
    // An exponent means a fraction too small to matter, and its digits could not be read by
    // position.
    if (digits.find('e') != std::string::npos) return number;

    // A fraction just below 1 is written "1".
    const std::size_t deciding = digits.find_first_not_of('4', 2);
    // The search starts after "0." and skips any run of fours, because a later 5 carries through
    // them: 0.45 rounds up although its first digit is 4, while 0.43 and 0.44 do not.
    if (digits == "1" || (deciding != std::string::npos && digits[deciding] >= '5')) ++steps;
    // The test for 0 keeps a small negative number from becoming negative zero: -0.0002 gives
    // plain 0.
    return steps == 0 ? 0 : std::copysign(steps * kStep, number);
}

}  // namespace moon

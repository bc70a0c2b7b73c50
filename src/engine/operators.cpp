/*
 * Applies an answer in a fixed order: random seed, forgetting, variables, history, script, side
 * menu, thread. Reloading a page's functions sends its answers through the same path one after
 * another, so a later answer works on what earlier ones changed.
 */
#include "engine/operators.h"

#include "engine/history.h"
#include "engine/open_book.h"
#include "engine/progress.h"
#include "engine/variables.h"
#include "platform/random.h"

namespace moon {

void Operators::calculateVars(const Answer& answer) {
    if (const auto seed = answer.get(field::room)[field::seed].asNumber()) in_.random.seed(*seed);

    // Forgetting comes before adding, so an entry named in both lists ends up in the history.
    for (const Value& entry : answer.normalizedList(in_.lua, field::forget).values()) {
        in_.history.forget(entry);
    }
    applyVariableOperators(answer, in_.variables, in_.random, in_.storedVariable);
    for (const Value& entry : answer.normalizedList(in_.lua, field::addToHistory).values()) {
        in_.history.addToHistory(entry);
        in_.progress.noteVisit(pageOf(entry));
    }
    if (const Value code = answer.get(field::lua_do); code.isText()) {
        in_.runScript(code.view(), field::lua_do);
    }

    in_.progress.drawRightSideMenu();
    in_.progress.takeThreadFromVariable();
}

void Operators::reloadFunctions() {
    const auto page = in_.variables.global(sysvar::reloadFunctions).asInt();
    if (!page) return;
    for (const Answer& answer : in_.book.page(*page).answers()) calculateVars(answer);
}

}  // namespace moon

/*
 * Builds the texts that show an answer's variables and runs the script that gives it a caption.
 * addVarShowText() joins two independent parts, value and time, each of which brings its own
 * leading space or is empty.
 */
#include "engine/answer_caption.h"

#include <cmath>

#include "core/translator.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"
#include "script/numbers.h"

namespace moon {
namespace {

std::string shownValue(const Answer& answer, const Variables& variables) {
    const Value show = answer.get(field::var_show);
    if (show[1].isNil()) return "";
    std::string text = " " + variables.valueOf(show[1].textForm()).textForm();
    if (const auto unit = show[2].toText()) text += " " + *unit;
    if (answer.has(field::no_max)) return text;

    const Table limits = answer.list(field::var_max);
    // `var_max` lists pairs of a name and a limit, so the limits stand at 2, 4 and so on: {a, 100,
    // b, 5} adds "/100/5".
    for (int name = 1; limits.typeOf(name) != ValueType::Nil; name += 2) {
        text += "/" + variables.operand(limits.get(name + 1)).textForm();
    }
    return text;
}

std::string shownTime(const Answer& answer, const Variables& variables, Translator& Rus) {
    const Value name = answer.first(field::var_showtime);
    if (name.isNil()) return "";
    // The variable counts minutes, and one without a number counts as 0: 135 gives " 2 час 15
    // мин", 45 just " 45 мин".
    const double time = variables.valueOf(name.textForm()).toNumber().value_or(0);
    // Adding zero turns the -0 of a negative time into 0.
    const double hours = std::trunc(time / 60) + 0.0;
    const double minutes = std::fmod(time, 60) + 0.0;
    return " " + (hours == 0 ? "" : numberToText(hours) + Rus(" час ")) + numberToText(minutes) + Rus(" мин");
}

}  // namespace

std::string addVarShowText(const Answer& answer, const Variables& variables, Translator& Rus) {
    return shownValue(answer, variables) + shownTime(answer, variables, Rus);
}

std::optional<std::string> getLuaText(const Answer& answer, Sandbox& sandbox) {
    const Value code = answer.get(field::lua_text);
    if (!code.isText()) return std::nullopt;
    return sandbox.runDeployLua(code.view(), field::lua_text).toText();
}

}  // namespace moon

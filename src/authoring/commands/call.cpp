/*
 * Reads the argument of a command word as a number, a JSON value or a list, giving an empty result
 * when it does not fit.
 */
#include "authoring/commands/call.h"

#include <cmath>

#include "script/json.h"
#include "script/numbers.h"

namespace moon::command {

std::optional<double> Call::number() const {
    const auto number = textToNumber(argument);
    // Turns down `0x1F` and the like: a decimal number contains no x.
    const bool hexadecimal = argument.find_first_of("xX") != std::string_view::npos;
    return number && std::isfinite(*number) && !hexadecimal ? number : std::nullopt;
}

Value Call::json() const {
    return json::decode(lua, argument);
}

Table Call::list() const {
    const Table list = json().asTable();
    // An empty array and an object without a key 1 both count as no list.
    return list.has(1) ? list : Table();
}

}  // namespace moon::command

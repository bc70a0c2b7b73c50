#pragma once

#include <functional>
#include <string_view>

#include "engine/page.h"

namespace moon {

class Random;
class Variables;

/// Reads a variable of another book as this device last saved it; nil when there is none.
using StoredVariable = std::function<Value(std::string_view book, std::string_view name)>;

/// Applies the answer's `var_` operators in their fixed order. In arithmetic, a value that does not
/// read as a number counts as 0.
void applyVariableOperators(const Answer& answer, Variables& variables, Random& random,
                            const StoredVariable& storedVariable);

/// Rounds to a thousandth, half up digit by digit from the last digit: 0.00049 gives 0.001. What
/// lies within a ten-millionth above a thousandth stays as it is. Negative numbers mirror this.
double roundToThousandth(double number);

}  // namespace moon

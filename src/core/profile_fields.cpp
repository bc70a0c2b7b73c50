/*
 * Fills absent fields, and reads a missing, non-numeric or non-finite number as the field's
 * initial value.
 */
#include "core/profile_fields.h"

#include <cmath>

namespace moon {

void ProfileField::setIfAbsent(const Value& value) {
    if (!present()) set(value);
}

double NumberField::operator()() const {
    const auto number = value().toNumber();
    return number && std::isfinite(*number) ? *number : initial_;
}

}  // namespace moon

#pragma once

#include "authoring/commands/language.h"

namespace moon::command {

/// One use of a command word.
struct Call : Edit {
    /// The whole text, and all of it behind the word.
    std::string_view text;
    std::string_view argument;
    /// The field that the word's row names, if any.
    Field field;
    /// A word clears this to hand the text back as a caption.
    bool accepted = true;

    /// The argument as a finite decimal number.
    std::optional<double> number() const;
    /// The argument as escaped JSON; nil when it is none.
    Value json() const;
    Value numberOrValue() const { return Value(number()).orElse(json()); }
    /// The argument when it is an array with a first element, else no table.
    Table list() const;

    /// Nil removes the field.
    void store(const Value& value) const { answer().set(field, value); }
};

}  // namespace moon::command

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moon {

struct StringLiteral {
    /// The text as the program sees it: escapes resolved and adjacent literals joined.
    std::string text;
    /// Where it begins, from 1.
    int line = 0;
    /// The name before the bracket that the literal directly follows, as "Rus" in `m.Rus("...")`.
    /// Empty when there is none.
    std::string callee;

    bool operator==(const StringLiteral&) const = default;
};

/// The string literals of a C++ source in their order, without those in comments. A literal that
/// is never closed ends with its line, a raw one with the source.
std::vector<StringLiteral> findStringLiterals(std::string_view source);

}  // namespace moon

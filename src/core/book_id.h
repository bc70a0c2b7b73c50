#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace moon {

class Value;

/// A book's number in the catalogue.
using BookId = std::int64_t;

/// Files and servers give an id as a number or as its digits. Anything else is no id.
std::optional<BookId> toBookId(const Value& numberOrDigits);

/// "story" and the id: the stem of the book's storage keys and vault files.
std::string storyNameOf(BookId id);

}  // namespace moon

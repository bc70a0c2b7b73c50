#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "script/json.h"

/// What a JSON text must look like, judged as it is read, without building a table. A judge reads
/// exactly the texts that `decode` and `decode2` read, so a text that fits also decodes.
namespace moon::json {

/// The kinds of value that a place may hold, as a mask.
enum Kinds : std::uint8_t {
    kNull = 1 << 0,
    kBool = 1 << 1,
    kNumber = 1 << 2,
    kText = 1 << 3,
    kList = 1 << 4,
    kObject = 1 << 5,
    kAnyKind = kNull | kBool | kNumber | kText | kList | kObject,
};

struct Member;

/// One place of a text. Places that it does not name hold any value.
struct Shape {
    std::uint8_t kinds = kAnyKind;

    // A number, and a text where `numberAsText` lets one stand for a number.
    bool whole = false;
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    /// A text may stand for a number that keeps the bounds above; no other text may stand here.
    bool numberAsText = false;
    /// A text must not be empty.
    bool filled = false;
    /// A text must itself be escaped JSON of this shape.
    const Shape* holds = nullptr;

    /// A list or an object must have an entry.
    bool nonEmpty = false;
    /// A list's first entry; null is `entries`.
    const Shape* first = nullptr;
    /// Every entry of a list, and every member of an object that `members` does not name.
    const Shape* entries = nullptr;
    std::span<const Member> members;
};

/// A member of an object, with its shape.
struct Member {
    std::string_view key;
    const Shape* shape = nullptr;
    bool required = false;
};

/// Whether the text is JSON of the form that fits the shape. Any JSON fits a null shape.
bool fits(std::string_view text, Form form, const Shape* shape);

}  // namespace moon::json

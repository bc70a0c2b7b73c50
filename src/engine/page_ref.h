#pragma once

#include <iosfwd>
#include <optional>

#include "script/value.h"

namespace moon {

class Lua;

/// A page's position in its book, from 1.
using PageId = int;
inline constexpr PageId kFirstPage = 1;

/// A page, or a page in a reading thread. Books and saves write the latter as [tab, page].
struct PageRef {
    PageRef(PageId id = kFirstPage) : page(id) {}
    static PageRef inThread(int tab, PageId page);

    /// Nothing for a value that is neither a whole number nor a pair of them.
    static std::optional<PageRef> from(const Value& value);
    Value toValue(Lua& lua) const;

    bool operator==(const PageRef&) const = default;

    PageId page;
    std::optional<int> tab;
};

std::ostream& operator<<(std::ostream& out, const PageRef& ref);

}  // namespace moon

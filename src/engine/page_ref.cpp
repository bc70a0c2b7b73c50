/*
 * Converts page references between script values and the typed form: a plain number is a page, a
 * pair puts the thread first.
 */
#include "engine/page_ref.h"

#include <ostream>

#include "script/lua.h"

namespace moon {

PageRef PageRef::inThread(int tab, PageId page) {
    PageRef ref(page);
    ref.tab = tab;
    return ref;
}

std::optional<PageRef> PageRef::from(const Value& value) {
    if (!value.isTable()) return value.toInt();
    const auto tab = value[1].toInt();
    const auto page = value[2].toInt();
    // Half a pair is no reference: [3] gives nothing, while [3, 12] is page 12 in thread 3.
    if (!tab || !page) return std::nullopt;
    return inThread(*tab, *page);
}

Value PageRef::toValue(Lua& lua) const {
    if (tab) return lua.list({*tab, page});
    return page;
}

std::ostream& operator<<(std::ostream& out, const PageRef& ref) {
    if (ref.tab) return out << '[' << *ref.tab << ", " << ref.page << ']';
    return out << ref.page;
}

}  // namespace moon

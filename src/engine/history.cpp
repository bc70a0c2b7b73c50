/*
 * Keeps the reader's path as a Lua list of plain pages or [tab, page] pairs, beside two sets keyed
 * by text. The list and the sets change separately: push and pop leave the sets alone, so callers
 * mark pages themselves, while addToHistory and forget update the list and the play-through set
 * together.
 */
#include "engine/history.h"

#include "core/profile.h"
#include "script/lua.h"

namespace moon {
namespace {

/// "15" for page 15, "15_2" for page 15 in thread 2.
std::string keyOf(const Value& entry) {
    if (!entry.isTable()) return entry.textForm();
    return entry[2].textForm() + "_" + entry[1].textForm();
}

// Two pairs match when both thread and page do, whichever tables hold them.
bool sameEntry(const Value& left, const Value& right) {
    if (left.isTable() && right.isTable()) return left[1] == right[1] && left[2] == right[2];
    return left == right;
}

}  // namespace

History::History(Lua& lua, Profile& profile)
    : lua_(lua), profile_(profile), pagesStack_(lua.newTable()), assocPagesStack_(lua.newTable()) {}

Table History::totalPagesStack() const {
    return profile_.totalPagesStack();
}

// Counting starts below the top entry. In a history of 1, 5, 7, 9, two steps in thread 0 pass 7
// and return 5; four steps run out of entries and give page 1.
HistoryEntry History::findInPagesStack(int steps, int tab) const {
    int counted = 0;
    for (int position = size() - 1; position >= 1; --position) {
        const auto entry = at(position);
        if (!entry) continue;
        if (tab == 0 ? !entry->tab : entry->tab == tab) ++counted;
        if (counted >= steps) return *entry;
    }
    return kFirstPage;
}

bool History::findPageInPagesStack(const HistoryEntry& entry) const {
    for (const Value& stored : pagesStack_) {
        if (PageRef::from(stored) == entry) return true;
    }
    return false;
}

bool History::visited(const Value& entry) const {
    return assocPagesStack_.has(keyOf(entry));
}

// The thread is dropped here and in markEverVisited, so [2, 15] is looked up as "15".
bool History::everVisited(const Value& entry) const {
    return totalPagesStack().has(keyOf(pageOf(entry)));
}

// A top that names no page compares as nothing, which differs from every entry, so the entry is
// appended.
void History::push(const HistoryEntry& entry) {
    if (top() != entry) pagesStack_.append(entry.toValue(lua_));
}

std::optional<HistoryEntry> History::pop() {
    return PageRef::from(pagesStack_.remove(size()));
}

// A pair is copied into a new table, so the history does not share the caller's.
void History::addToHistory(const Value& entry) {
    markVisited(entry);
    pagesStack_.append(entry.isTable() ? Value(lua_.list({entry[1], entry[2]})) : entry);
}

void History::forget(const Value& entry) {
    assocPagesStack_.erase(keyOf(entry));
    // In place, since scripts hold the table.
    const Values entries = pagesStack_.values();
    // Forgetting 5 in 1, 5, 7, 5 writes 1 and 7 to the first two places, then erases places 4 and
    // 3, from the end so that no gap opens.
    int kept = 0;
    for (const Value& stored : entries) {
        if (!sameEntry(stored, entry)) pagesStack_.set(++kept, stored);
    }
    for (int position = static_cast<int>(entries.size()); position > kept; --position) {
        pagesStack_.erase(position);
    }
}

void History::markVisited(const Value& entry) {
    assocPagesStack_.set(keyOf(entry), true);
}

void History::markEverVisited(const Value& entry) {
    totalPagesStack().set(keyOf(pageOf(entry)), true);
}

void History::removeFromAssocStack(const HistoryEntry& entry) {
    assocPagesStack_.erase(keyOf(entry.toValue(lua_)));
}

void History::rebuildEmptyAssocStack() {
    if (!assocPagesStack_.empty()) return;
    for (const Value& entry : pagesStack_) markVisited(entry);
}

// Each argument falls back on its own: a history given without a set leaves the set empty, ready
// for rebuildEmptyAssocStack.
void History::replace(const Table& pagesStack, const Table& assocPagesStack) {
    pagesStack_ = pagesStack ? pagesStack : lua_.newTable();
    assocPagesStack_ = assocPagesStack ? assocPagesStack : lua_.newTable();
}

}  // namespace moon

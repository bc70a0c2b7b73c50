#pragma once

#include <optional>

#include "engine/page_ref.h"
#include "script/value.h"

namespace moon {

class Profile;

using HistoryEntry = PageRef;

/// Where the reader has been: the ordered history, the set of pages of this play-through, and the
/// set of all pages ever shown, which the profile keeps. `Progress` loads and saves all three.
///
/// Operators and scripts may put anything into the history, texts for instance. The operations that
/// take a `Value` serve them; to the others such an entry names no page.
class History {
public:
    History(Lua& lua, Profile& profile);

    // The live tables. One that is emptied or loaded becomes a new table.
    const Table& pagesStack() const { return pagesStack_; }
    const Table& assocPagesStack() const { return assocPagesStack_; }
    Table totalPagesStack() const;

    int size() const { return pagesStack_.size(); }
    /// Page 1 offers to continue a history of this length, and starts a shorter one anew.
    bool worthContinuing() const { return size() > 2; }
    /// Positions count from 1, the oldest entry.
    std::optional<HistoryEntry> at(int position) const { return PageRef::from(pagesStack_.get(position)); }
    std::optional<HistoryEntry> top() const { return at(size()); }

    /// The entry that many steps back in the thread, or page 1.
    HistoryEntry findInPagesStack(int steps, int tab) const;
    bool findPageInPagesStack(const HistoryEntry& entry) const;

    /// Whether this play-through has seen a page, or a [tab, page] pair.
    bool visited(const Value& entry) const;
    /// Whether the page was ever shown, in any thread.
    bool everVisited(const Value& entry) const;

    /// Puts the entry on top, unless it is there already.
    void push(const HistoryEntry& entry);
    /// Takes the top entry off. The sets stay as they are.
    std::optional<HistoryEntry> pop();
    /// Appends the entry whatever is on top, and marks it as visited.
    void addToHistory(const Value& entry);
    /// Removes every visit of the entry from the history and from the play-through set.
    void forget(const Value& entry);

    void markVisited(const Value& entry);
    void markEverVisited(const Value& entry);
    void removeFromAssocStack(const HistoryEntry& entry);
    /// Fills the play-through set from the history when the set is empty.
    void rebuildEmptyAssocStack();

    /// No table gives an empty history or set.
    void replace(const Table& pagesStack, const Table& assocPagesStack);
    /// Begins a new play-through. The all-time set stays.
    void clear() { replace({}, {}); }

private:
    Lua& lua_;
    Profile& profile_;
    Table pagesStack_;
    Table assocPagesStack_;
};

/// The page of an entry as a book wrote it: the second element of a pair, else the entry itself.
inline Value pageOf(const Value& entry) {
    return entry.isTable() ? entry[2] : entry;
}

}  // namespace moon

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "script/value.h"

// Walks over a whole book that read each entry where it lies: no text is copied, no table gets a
// handle, and no list of the entries is made.
namespace moon {

namespace detail {
struct State;
struct EntryWalk;
}  // namespace detail

class EntryView;
class EntryVisitor;

/// A callable that takes an entry and answers whether the walk goes on.
template <typename Visit>
concept VisitsEntries = !std::same_as<std::remove_cvref_t<Visit>, EntryVisitor> &&
                        std::is_invocable_r_v<bool, Visit&, const EntryView&>;

/// Borrows such a callable for the length of one walk.
class EntryVisitor {
public:
    /// The concept keeps the copy and the move apart.
    template <VisitsEntries Visit>
    EntryVisitor(Visit&& visit)  // NOLINT(bugprone-forwarding-reference-overload)
        : callable_(std::addressof(visit)), call_([](const void* callable, const EntryView& entry) -> bool {
              using Callable = std::remove_reference_t<Visit>;
              // A mutable callable was borrowed as it is; the pointer only lost its type on the way.
              return (*const_cast<Callable*>(static_cast<const Callable*>(callable)))(entry);
          }) {}

    bool operator()(const EntryView& entry) const { return call_(callable_, entry); }

private:
    const void* callable_;
    bool (*call_)(const void*, const EntryView&);
};

/// One entry of a table during a walk, valid only within the visit that gives it. Its text holds
/// until the entry changes.
class EntryView {
public:
    ValueType type() const;
    bool isTable() const { return type() == ValueType::Table; }
    /// Empty for anything but a text.
    std::string_view text() const;
    std::optional<double> number() const;
    /// Tells tables apart, as `Table::identity` does. Null for anything but a table.
    const void* identity() const;
    /// The key, as `Value::textForm` writes it.
    std::string keyTextForm() const;

    /// Puts the text in the place of the value. This view goes on reading the old one.
    void setText(std::string_view text) const;

    // For the table that the entry holds, what the functions of the same names below give. Anything
    // else holds no entries.
    bool forEachEntry(EntryVisitor visit) const;
    bool forEachListEntry(EntryVisitor visit) const;
    bool visitEntry(TableKey key, EntryVisitor visit) const;

private:
    friend detail::EntryWalk;
    EntryView(detail::EntryWalk& walk, int holder, int key, int value)
        : walk_(&walk), holder_(holder), key_(key), value_(value) {}

    detail::EntryWalk* walk_;
    /// Places on the stack.
    int holder_;
    int key_;
    int value_;
};

/// Visits every entry in the order of `Table::entries`: the list, other numbers ascending, names in
/// byte order, then the rest. Answers false when a visit has ended the walk.
bool forEachEntry(const Table& table, EntryVisitor visit);
/// Visits the list entries up to the first gap.
bool forEachListEntry(const Table& table, EntryVisitor visit);
/// Visits the entry under the key, also when it is nil.
bool visitEntry(const Table& table, TableKey key, EntryVisitor visit);

}  // namespace moon

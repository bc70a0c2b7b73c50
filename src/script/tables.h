#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/value.h"

// Operations on whole tables. All of them end, also on a table that contains itself.
namespace moon {

namespace table {

inline constexpr int kCopyDepthLimit = 1000;

/// A deep copy, without metatables. Anything but a table is returned as it is, and tables nested
/// below `depthLimit` are shared. A table inside itself becomes the copy inside itself.
Value copy2(const Value& value, int depthLimit = kCopyDepthLimit);
Table copy2(const Table& table, int depthLimit = kCopyDepthLimit);
/// The same for a script that asks for a copy: it is given up half done once the script has to
/// end, as the script never gets it then. The app's own copies are always whole.
Value copy2ForScript(const Value& value, int depthLimit);

/// True when both are tables and every entry of `part` equals the entry of `whole` under the same
/// key, nested tables being compared in the same way. `whole` may hold more.
bool compare(const Value& part, const Value& whole);

/// The number of entries that are not false; 0 for anything but a table.
int count(const Value& value);
/// The same for a script, given up once the script has to end.
int countForScript(const Value& value);

/// The number of list entries before the first gap, which `#` may count past.
int lengthBeforeGap(const Table& list);

/// True when every key is a position, a whole number from 1, as in a list read from JSON. An empty
/// table is one; no table is none.
bool isList(const Table& table);

/// What a test can know of an entry without a handle to it.
struct EntryKind {
    ValueType type;
    bool truthy;
};

/// True when every key is a text and the test passes for each name and the kind of its entry.
/// Makes no handles, so a book's pages or a long record cost no garbage; no table gives false.
bool allNamed(const Table& table, const std::function<bool(std::string_view name, EntryKind entry)>& passes);

/// Moves a deep copy of the entry at `position` to the front, and returns the list.
Table up(const Table& list, int position);

}  // namespace table

/// True when the value equals an entry of the table or of a table nested in it.
bool searchInTable(const Table& table, const Value& value);

/// Turns text keys that read as a number below 200 into numbers, in place and at every depth.
/// Returns its argument.
Value heal_json_string_keys(const Value& value);

/// The keys that are numbers or read as numbers.
std::vector<double> getTableOfIndexes(const Table& table);

/// Each number or text of a table followed by ", ", and each nested table likewise within braces.
/// Anything but a table gives its text form.
std::string writeNumberOrTable(const Value& value);

/// Each number or text of a table followed by ", ", all within braces. Anything but a table gives
/// its text form.
std::string printTable(const Value& value);

}  // namespace moon

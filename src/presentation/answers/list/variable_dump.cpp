/*
 * Writes the book's variables as text, name first and then a form that depends on the value's
 * type. The entries are copied out, so sorting and filtering leave the variables themselves alone.
 * A value that describe has no form for drops its whole line. Tables are limited twice, by their
 * entry count before encoding and by their bytes after it.
 */
#include "presentation/answers/list/variable_dump.h"

#include <algorithm>
#include <optional>

#include "engine/variables.h"
#include "script/json.h"
#include "script/tables.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon {
namespace {

// Counted in bytes: a Cyrillic letter takes two in UTF-8, so this is about 250 such letters.
constexpr std::size_t kMaxTextBytes = 500;
/// A table with this many entries is only counted.
constexpr int kLargeTable = 25;
/// A small table can still hold a whole book.
constexpr std::size_t kMaxTableBytes = 10'000;

constexpr std::string_view kIsFunction = " - функция";

std::string shortened(std::string_view text, std::size_t maxBytes) {
    // The dots come on top of the limit. A text of exactly maxBytes stays whole and has none.
    return std::string(utf8::cut(text, maxBytes)) + (text.size() > maxBytes ? "..." : "");
}

std::string describeTable(const Value& value) {
    const int entries = table::count(value);
    // Tested before encoding, which a large table is thus spared: 24 entries are written out, 25
    // only counted.
    if (entries >= kLargeTable) return " - таблица с " + std::to_string(entries) + " записями";

    const std::string marker = '"' + std::string(json::kFunctionPlaceholder) + '"';
    std::string text = json::encode2(value, json::Layout::Indented);
    // The longer pattern must go first. It turns a member's colon and marker into " - функция";
    // the second replacement then takes the markers without a name, as in an array.
    text = krumoReplace(text, ": " + marker, kIsFunction).text;
    text = krumoReplace(text, marker, "функция").text;
    return " = " + shortened(text, kMaxTableBytes) + " (формат json)";
}

/// What follows the variable's name.
std::optional<std::string> describe(const Value& value) {
    // Must precede the text test, or a stored placeholder would be printed as a quoted string.
    if (value.isFunction() || value.view() == json::kFunctionPlaceholder) return std::string(kIsFunction);
    if (value.isText()) return " = \"" + shortened(value.view(), kMaxTextBytes) + '"';
    if (value.isNumber()) return " = " + value.textForm();
    if (value.isTable()) return describeTable(value);
    return std::nullopt;
}

bool holdsDisplayObjects(const TableEntry& variable) {
    // Only tables are left out; a text under one of these names still gets its line.
    return variable.value.isTable() &&
           (variable.key.view() == "answers_objects" || variable.key.view() == "widgets");
}

std::string linesOf(std::vector<TableEntry> variables, std::string_view prefix, DumpOrder order) {
    if (order == DumpOrder::Sorted) {
        // Names are compared as text, so 10 comes before 9. Being stable, the sort keeps the
        // stored order of names that read alike, such as 1 and "1".
        std::ranges::stable_sort(variables, {},
                                 [](const TableEntry& variable) { return variable.key.textForm(); });
    }
    std::string lines;
    for (const auto& [name, value] : variables) {
        if (const auto rest = describe(value)) lines += std::string(prefix) + name.textForm() + *rest + '\n';
    }
    return lines;
}

}  // namespace

std::string variableDump(const Variables& variables, DumpOrder order) {
    std::vector<TableEntry> locals = variables.vars().entries();
    // Applies to the locals alone; a global of the same name is listed.
    std::erase_if(locals, holdsDisplayObjects);
    return linesOf(variables.globalVars().entries(), kGlobalPrefix, order) +
           linesOf(std::move(locals), "", order);
}

}  // namespace moon

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/value.h"

namespace moon {
class Lua;
}

/// JSON straight into and out of Lua tables. Stored files and requests use the escaped form, in
/// which a backslash, "&" and "+" are written "<s>", "<amp>" and "<plus>".
///
/// Writing never fails, and whatever is written can be read:
/// - Keys come in a fixed order, and numbers read back exactly.
/// - A table is a list when its keys are positions with few gaps, and an empty table is `[]`. Any
///   other table is an object, whose number keys come back as texts.
/// - A function becomes a placeholder text. Infinity, NaN, a table inside itself and whatever lies
///   beyond any sane depth or size become `null`.
namespace moon::json {

/// What a stored function reads back as.
inline constexpr std::string_view kFunctionPlaceholder = "<type 'function' is not supported by JSON.>";

/// Tables nested deeper are neither written nor read.
inline constexpr int kMaxDepth = 1000;

enum class Layout { Compact, Indented };

/// The escaped form.
std::string encode(const Value& value);
/// The escaped form of the list's entries from `first` to `last`, as `encode` writes a list that
/// holds just them. Makes no table, so a long list can be written in slices without garbage.
std::string encodeEntries(const Table& list, int first, int last);
/// Plain JSON.
std::string encode2(const Value& value, Layout layout = Layout::Compact);

enum class Form { Escaped, Plain };

/// For a script that asks for JSON: it is written no further once the script has to end, since the
/// script never gets the text then. The app's own texts never stop short.
std::string encodeForScript(Lua& lua, const Value& value, Form form, Layout layout = Layout::Compact);

/// Reads the escaped form. Nil for a text that is not JSON.
Value decode(Lua& lua, std::string_view text);
/// Reads plain JSON. Nil for a text that is not JSON.
Value decode2(Lua& lua, std::string_view text);

struct Decoded {
    struct Error {
        /// Counted in bytes from 1.
        std::size_t position;
        std::string message;
    };

    Value value;
    std::optional<Error> error;
};

/// For a caller that tells `null` from a fault, or reports where the fault is.
Decoded read(Lua& lua, std::string_view text, Form form);

/// Turns plain JSON into the escaped form.
std::string escape(std::string_view plain);
/// Turns the escaped form into plain JSON.
std::string unescape(std::string_view escaped);

}  // namespace moon::json

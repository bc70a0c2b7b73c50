#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/page_ref.h"

namespace moon {

struct Engine;

struct AuthorScript {
    std::string code;
    /// The name of the function that the code defines, which is also the answer's field; may be empty.
    std::string kind;
};

enum class ScriptFailure {
    Error,
    /// A broken limit, which the reader always learns of.
    Stop,
};

/// Opens "Ошибка Lua" for a script that ran on `page`. The book's author can go on to the code.
/// Errors beyond a few waiting dialogs are left unsaid.
void showScriptError(Engine& engine, const AuthorScript& script, std::optional<PageId> page,
                     std::string_view message, ScriptFailure failure = ScriptFailure::Error);

}  // namespace moon

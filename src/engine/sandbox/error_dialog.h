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

/// Opens "Ошибка Lua" for a script that ran on `page`. The book's author can go on to the code.
void showScriptError(Engine& engine, const AuthorScript& script, std::optional<PageId> page,
                     std::string_view message);

}  // namespace moon

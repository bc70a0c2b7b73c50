// The `utf8` table without its pattern functions, and a bounded `string.rep`.

#include <algorithm>

#include "script/library/library.h"
#include "script/numbers.h"
#include "script/utf8.h"

namespace moon::library {
namespace {

int give(lua_State* L, std::string_view text) {
    detail::pushText(L, text);
    return 1;
}

int rep(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    const auto count = static_cast<std::size_t>(std::max(clampedInt(luaL_checknumber(L, 2)), 0));
    const std::size_t limit = detail::State::of(L).watchdog.limits.memory;
    // Any number of empty texts is one empty text, however large the number.
    if (!text.empty() && count > limit / text.size()) throw ScriptError("resulting string too large");
    const std::size_t size = text.size() * count;
    std::string result(text.substr(0, size));
    result.reserve(size);
    while (result.size() < size) result.append(result, 0, size - result.size());
    return give(L, result);
}

int length(lua_State* L) {
    lua_pushinteger(L, utf8::length(checkText(L, 1)));
    return 1;
}

int sub(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    return give(L, utf8::sub(text, optionalInt(L, 2, 1), optionalInt(L, 3, -1)));
}

int lower(lua_State* L) {
    return give(L, utf8::lower(checkText(L, 1)));
}

int upper(lua_State* L) {
    return give(L, utf8::upper(checkText(L, 1)));
}

int reverse(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    std::string result(text.size(), '\0');
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t size = utf8::at(text, offset).size;
        text.copy(&result[text.size() - offset - size], size, offset);
        offset += size;
    }
    return give(L, result);
}

int fromCodes(lua_State* L) {
    std::string result;
    for (int argument = 1; argument <= lua_gettop(L); ++argument) {
        result += utf8::encode(static_cast<char32_t>(clampedInt(luaL_checknumber(L, argument))));
    }
    return give(L, result);
}

int toCodes(lua_State* L) {
    const int first = optionalInt(L, 2, 1);
    const std::string_view text = utf8::sub(checkText(L, 1), first, optionalInt(L, 3, first));
    const int count = utf8::length(text);
    luaL_checkstack(L, count, "string slice too long");
    for (const std::string_view character : utf8::characters(text)) {
        lua_pushinteger(L, utf8::at(character, 0).code);
    }
    return count;
}

}  // namespace

void openTextFunctions(lua_State* L) {
    replace(L, "string", {{"rep", guarded<rep>}});
    lua_newtable(L);
    lua_setglobal(L, "utf8");
    replace(L, "utf8",
            {{"len", guarded<length>},
             {"sub", guarded<sub>},
             {"lower", guarded<lower>},
             {"upper", guarded<upper>},
             {"reverse", guarded<reverse>},
             {"char", guarded<fromCodes>},
             {"byte", guarded<toCodes>}});
}

}  // namespace moon::library

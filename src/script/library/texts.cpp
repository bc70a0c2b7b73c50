// The `utf8` table without its pattern functions, and the functions of `string` that walk a whole
// text, held to the limits.

#include <algorithm>
#include <cctype>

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
    // Negative counts become 0 before the cast, which would turn them into huge ones.
    const auto count = static_cast<std::size_t>(std::max(clampedInt(luaL_checknumber(L, 2)), 0));
    const std::size_t limit = detail::State::of(L).watchdog.limits.memory;
    // Any number of empty texts is one empty text, however large the number.
    if (!text.empty() && count > limit / text.size()) throw ScriptError("resulting string too large");
    // Can't overflow, as the check above holds the product within the limit.
    const std::size_t size = text.size() * count;
    // The text is then doubled until it is full, with the last step cut to fit: "ab" five times
    // grows through 2, 4, 8 and 10 bytes. If the size is 0, the loop never runs.
    std::string result(text.substr(0, size));
    result.reserve(size);
    while (result.size() < size) result.append(result, 0, size - result.size());
    return give(L, result);
}

// As in the stock functions, byte by byte in the C library's sense of letters.
int lowerByte(int byte) {
    return std::tolower(byte);
}

int upperByte(int byte) {
    return std::toupper(byte);
}

template <int (*map)(int)>
int mapBytes(lua_State* L) {
    TextBuilder result(L);
    inPieces(L, checkText(L, 1), [&](std::string_view piece) {
        std::string mapped(piece);
        // The C functions are undefined for negative values, which bytes above 127 would be where
        // `char` is signed.
        for (char& byte : mapped) byte = static_cast<char>(map(static_cast<unsigned char>(byte)));
        result.append(mapped);
    });
    return result.push();
}

template <std::string (*map)(std::string_view)>
int mapCharacters(lua_State* L) {
    TextBuilder result(L);
    // Pieces end between characters, so `map` never gets half of one.
    inPieces(L, checkText(L, 1), [&](std::string_view piece) { result.append(map(piece)); });
    return result.push();
}

/// Characters keep their bytes in order, unless each byte counts as one.
template <bool byCharacter>
int reverse(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    std::string result(text.size(), '\0');
    // The result is filled from its back, and `end` is the number of bytes still free in front.
    // For "añ", "a" goes to byte 2 and the two bytes of "ñ" to 0 and 1.
    std::size_t end = text.size();
    inPieces(L, text, [&](std::string_view piece) {
        for (std::size_t offset = 0; offset < piece.size();) {
            const std::size_t size = byCharacter ? utf8::at(piece, offset).size : 1;
            end -= size;
            piece.copy(&result[end], size, offset);
            offset += size;
        }
    });
    return give(L, result);
}

int countCharacters(lua_State* L, std::string_view text) {
    int count = 0;
    // The counts can be added up only because no piece splits a character.
    inPieces(L, text, [&](std::string_view piece) { count += utf8::length(piece); });
    return count;
}

/// The offset after that many characters, or the end of the text.
std::size_t skip(lua_State* L, std::string_view text, long long characters) {
    std::size_t offset = 0;
    inPieces(L, text, [&](std::string_view piece) {
        // Once enough is skipped, the remaining pieces add nothing.
        if (characters <= 0) return;
        const int count = utf8::length(piece);
        // A piece that holds more than is left to skip is cut by its tail: for 2 characters of
        // "añb", the tail from the third is 1 byte, so 3 of 4 bytes are skipped.
        const std::size_t skipped =
            count <= characters ? piece.size()
                                : piece.size() - utf8::sub(piece, static_cast<int>(characters) + 1).size();
        offset += skipped;
        characters -= count;
    });
    return offset;
}

int length(lua_State* L) {
    lua_pushinteger(L, countCharacters(L, checkText(L, 1)));
    return 1;
}

/// As `utf8::sub`, looking at the clock as it counts.
int sub(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    const int first = optionalInt(L, 2, 1);
    const int last = optionalInt(L, 3, -1);
    // Only a negative position needs the whole text counted: -2 in a text of 4 characters is 3.
    const auto fromStart = [&](long long position) {
        return position < 0 ? position + countCharacters(L, text) + 1 : position;
    };
    // A first position of 0, or one before the start, begins at the first character.
    const long long skipped = std::max(fromStart(first), 1LL) - 1;
    const std::string_view rest = text.substr(skip(L, text, skipped));
    // For "añbc" from 2 to -2, one character is skipped, and 3 - 1 = 2 are kept of "ñbc", which
    // gives "ñb". An end before the beginning gives an empty text, and an end of -1 needs no
    // counting.
    return give(L, last == -1 ? rest : rest.substr(0, skip(L, rest, fromStart(last) - skipped)));
}

int fromCodes(lua_State* L) {
    std::string result;
    // Without arguments the result is an empty text.
    for (int argument = 1; argument <= lua_gettop(L); ++argument) {
        result += utf8::encode(static_cast<char32_t>(clampedInt(luaL_checknumber(L, argument))));
    }
    return give(L, result);
}

int toCodes(lua_State* L) {
    const int first = optionalInt(L, 2, 1);
    // The end defaults to the beginning, so a single position gives a single code.
    const std::string_view text = utf8::sub(checkText(L, 1), first, optionalInt(L, 3, first));
    const int count = utf8::length(text);
    // Each code takes a stack slot, so a slice too long for the stack raises an error before
    // anything is pushed.
    luaL_checkstack(L, count, "string slice too long");
    for (const std::string_view character : utf8::characters(text)) {
        lua_pushinteger(L, utf8::at(character, 0).code);
    }
    return count;
}

}  // namespace

void openTextFunctions(lua_State* L) {
    replace(L, "string",
            {{"rep", guarded<rep>},
             {"lower", guarded<mapBytes<lowerByte>>},
             {"upper", guarded<mapBytes<upperByte>>},
             {"reverse", guarded<reverse<false>>}});
    // The table must be a global before `replace` looks it up. It is still empty, so the upvalues
    // of its functions are nil and none of them may use `callStock`.
    lua_newtable(L);
    lua_setglobal(L, "utf8");
    replace(L, "utf8",
            {{"len", guarded<length>},
             {"sub", guarded<sub>},
             {"lower", guarded<mapCharacters<utf8::lower>>},
             {"upper", guarded<mapCharacters<utf8::upper>>},
             {"reverse", guarded<reverse<true>>},
             {"char", guarded<fromCodes>},
             {"byte", guarded<toCodes>}});
}

}  // namespace moon::library

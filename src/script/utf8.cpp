/*
 * Walks, searches and converts UTF-8 text by code point, with no state between calls. Decoding
 * goes through at(), which gives a size of at least 1 even for a malformed byte, so the loops that
 * step by that size come to an end. Searches work in bytes and use startOf() to reject places
 * inside a character. Case mapping decodes with at() and writes back with encode(), which must
 * stay exact opposites for stray bytes to survive.
 */
#include "script/utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace moon::utf8 {
namespace {

/// Valid UTF-8 never holds a surrogate, which leaves those codes free to stand for stray bytes.
constexpr char32_t kStrayBytes = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

// Gives the byte offset after that many characters. A count of zero or less gives 0, and one
// beyond the text gives its size.
std::size_t skip(std::string_view text, long long characters) {
    std::size_t offset = 0;
    for (; characters > 0 && offset < text.size(); --characters) offset += at(text, offset).size;
    return offset;
}

/// The offset at which the character that holds this byte begins.
std::size_t startOf(std::string_view text, std::size_t offset) {
    // Looks back at most three bytes for a character long enough to reach past the offset. An
    // offset at or beyond the end is returned as it is.
    for (std::size_t back = 1; back < U8_MAX_LENGTH && back <= offset && offset < text.size(); ++back) {
        if (at(text, offset - back).size > back) return offset - back;
    }
    return offset;
}

std::string mapped(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const auto [code, size] = at(text, offset);
        // Maps one code point to one code point, so a letter whose capital takes two, such as "ß",
        // stays as it is.
        result += encode(static_cast<char32_t>(map(static_cast<UChar32>(code))));
        offset += size;
    }
    return result;
}

}  // namespace

Character at(std::string_view text, std::size_t offset) {
    // The offset must be below the text's size, since the first byte is read in any case.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data()) + offset;
    const auto available = static_cast<int>(std::min<std::size_t>(text.size() - offset, U8_MAX_LENGTH));
    int size = 0;
    UChar32 code = 0;
    U8_NEXT(bytes, size, available, code);
    // A broken sequence yields just its first byte, so byte 0xE9 becomes 0xDCE9 and decoding
    // resumes at the next byte.
    if (code < 0) return {kStrayBytes + bytes[0], 1};
    return {static_cast<char32_t>(code), static_cast<std::size_t>(size)};
}

Character before(std::string_view text, std::size_t offset) {
    // Cutting here keeps a character that runs past the offset from being read whole.
    text = text.substr(0, offset);
    return at(text, startOf(text, offset - 1));
}

std::string encode(char32_t code) {
    if (code >= kStrayBytes + 0x80 && code <= kStrayBytes + 0xFF)
        return {static_cast<char>(code - kStrayBytes)};
    // Other surrogates and codes above 0x10FFFF have no UTF-8 form.
    if (code > UCHAR_MAX_VALUE || U_IS_SURROGATE(code)) code = kReplacement;
    char bytes[U8_MAX_LENGTH];
    std::size_t size = 0;
    U8_APPEND_UNSAFE(bytes, size, code);
    return {bytes, size};
}

int length(std::string_view text) {
    int count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += at(text, offset).size) ++count;
    return count;
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (; !text.empty(); text.remove_prefix(characters.back().size())) {
        characters.push_back(text.substr(0, at(text, 0).size));
    }
    return characters;
}

std::string_view sub(std::string_view text, int first, int last) {
    const auto fromStart = [&](long long position) {
        return position < 0 ? position + length(text) + 1 : position;
    };
    // With "abcd", first -2 becomes 3, so two characters are skipped and "cd" is left; last -2
    // also becomes 3 and keeps 3 - 2 = 1 character, "c".
    const long long skipped = std::max(fromStart(first), 1LL) - 1;
    const std::string_view rest = text.substr(skip(text, skipped));
    return last == -1 ? rest : rest.substr(0, skip(rest, fromStart(last) - skipped));
}

std::string_view cut(std::string_view text, std::size_t maxBytes) {
    return text.substr(0, startOf(text, maxBytes));
}

std::size_t findOffset(std::string_view text, std::string_view sample, std::size_t offset) {
    if (sample.empty()) return offset <= text.size() ? offset : text.npos;
    for (; offset < text.size(); ++offset) {
        const void* found = memmem(text.data() + offset, text.size() - offset, sample.data(), sample.size());
        if (!found) break;
        offset = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t end = offset + sample.size();
        // Both ends must fall between characters: a lone byte 0xA9 is not found inside "é", which
        // is C3 A9. After a rejected match the search resumes one byte further on.
        if (startOf(text, offset) == offset && startOf(text, end) == end) return offset;
    }
    return text.npos;
}

std::optional<int> find(std::string_view text, std::string_view sample, int from) {
    // A start below 1 counts as 1. Subtracting in long long keeps the lowest int from overflowing.
    const std::size_t offset = findOffset(text, sample, skip(text, from - 1LL));
    if (offset == text.npos) return std::nullopt;
    return length(text.substr(0, offset)) + 1;
}

std::string lower(std::string_view text) {
    return mapped(text, u_tolower);
}

std::string upper(std::string_view text) {
    return mapped(text, u_toupper);
}

bool isLetter(char32_t code) {
    // Accents and the vowel signs of Indian scripts belong to their word.
    return (U_GET_GC_MASK(static_cast<UChar32>(code)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

bool isLetterOrDigit(char32_t code) {
    return isLetter(code) || u_isdigit(static_cast<UChar32>(code));
}

}  // namespace moon::utf8

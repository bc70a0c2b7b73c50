#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Texts as characters (code points). A byte that is not valid UTF-8 counts as one character and
/// is never changed. Views point into the text that was given.
namespace moon::utf8 {

struct Character {
    /// For a stray byte: a lone surrogate, which is no letter and which `encode` turns back.
    char32_t code;
    /// In bytes.
    std::size_t size;
};

/// The character that begins at a byte offset inside the text.
Character at(std::string_view text, std::size_t offset);
/// The character that ends just before a byte offset above 0.
Character before(std::string_view text, std::size_t offset);
std::string encode(char32_t code);

int length(std::string_view text);
std::vector<std::string_view> characters(std::string_view text);

/// Characters `first` to `last` as `string.sub` counts them: from 1, and from the end when negative.
std::string_view sub(std::string_view text, int first, int last = -1);

/// The longest start of the text that has at most `maxBytes` bytes and ends on a whole character.
std::string_view cut(std::string_view text, std::size_t maxBytes);

/// The position, in characters from 1, of the first literal occurrence at or after `from`.
std::optional<int> find(std::string_view text, std::string_view sample, int from = 1);
/// The same in byte offsets from 0; `npos` when there is none.
std::size_t findOffset(std::string_view text, std::string_view sample, std::size_t offset = 0);

std::string lower(std::string_view text);
std::string upper(std::string_view text);

/// In any alphabet.
bool isLetter(char32_t code);
bool isLetterOrDigit(char32_t code);

}  // namespace moon::utf8

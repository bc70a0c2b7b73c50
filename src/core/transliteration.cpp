#include "core/transliteration.h"

namespace moon {
namespace {

// clang-format off
/// From а to я in the order of their code points. й, ъ and ь add nothing.
constexpr std::string_view kLatinForms[] = {
    "a", "b", "v", "g", "d", "e", "gh", "z",  "y",  "",    "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "h", "c",  "ch", "sh", "sch", "",  "y", "",  "e", "yu", "ya",
};
// clang-format on

void appendCapitals(std::string& key, std::string_view form) {
    for (const char letter : form) key += static_cast<char>(letter - 'a' + 'A');
}

void appendLatinForm(std::string& key, char32_t letter) {
    if (letter >= U'а' && letter <= U'я') key += kLatinForms[letter - U'а'];
    if (letter >= U'А' && letter <= U'Я') appendCapitals(key, kLatinForms[letter - U'А']);
    if (letter == U'ё') key += "yo";
    if (letter == U'Ё') key += "YO";
}

}  // namespace

std::string transliterateRusToEng(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    unsigned char previous = 0;
    for (const unsigned char byte : text) {
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) key += static_cast<char>(byte);
        // Every Russian letter takes two bytes, so longer characters need no decoding.
        const bool endsTwoByteCharacter = (previous & 0xE0) == 0xC0 && (byte & 0xC0) == 0x80;
        if (endsTwoByteCharacter) appendLatinForm(key, (previous & 0x1FU) << 6 | (byte & 0x3FU));
        previous = byte;
    }
    return key;
}

}  // namespace moon

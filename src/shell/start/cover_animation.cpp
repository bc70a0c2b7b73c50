/*
 * Turns the text after a keyword on a book's first page into picture links and a script, then
 * downloads the pictures and runs the script against a container. `parse` builds the value and
 * `play` uses it without changing it.
 */
#include "shell/start/cover_animation.h"

#include "core/main.h"
#include "core/translator.h"
#include "core/ui/dialogs.h"
#include "engine/downloads.h"
#include "engine/sandbox/sandbox.h"

namespace moon {
namespace {

constexpr std::string_view kKeyword = "COVER_ANIMATION";
constexpr std::string_view kBlanks = " \t\r\n";

bool isPictureLink(std::string_view word) {
    return word.starts_with("http") && (word.ends_with(".jpg") || word.ends_with(".png"));
}

}  // namespace

// The first word that is neither the keyword nor a picture link starts the script, which takes the
// rest of the page, later links included. The keyword, two links and `x = 1` give two links and
// the script `x = 1`.
std::optional<CoverAnimation> CoverAnimation::parse(std::string_view pageText) {
    std::size_t start = pageText.find(kKeyword);
    if (start == std::string_view::npos) return std::nullopt;
    CoverAnimation animation;
    while (start != std::string_view::npos) {
        // For the last word `end` is npos: `substr` then takes all that is left, and the search
        // below returns npos, which ends the loop.
        const std::size_t end = pageText.find_first_of(kBlanks, start);
        const std::string_view word = pageText.substr(start, end - start);
        if (isPictureLink(word)) {
            animation.links.emplace_back(word);
        } else if (word != kKeyword) {
            animation.script = pageText.substr(start);
            break;
        }
        start = pageText.find_first_not_of(kBlanks, end);
    }
    return animation;
}

void CoverAnimation::play(Main& m, const Node& canvas) const {
    for (const std::string& link : links) {
        const auto check = [&m, link](const auto&) {
            if (m.downloads.imageSize(link, Directory::Temporary)) return;
            m.dialogs.showError(m.Rus("При загрузке анимированной обложки произошла неизвестная ошибка."));
        };
        m.downloads.fetch(link, canvas, check, Directory::Temporary);
    }
    m.sandbox.define("coverCanvas", m.sandbox.wrap(canvas));
    // The line break before `end` keeps a Lua comment on the script's last line from swallowing
    // it.
    m.sandbox.runDeployLua("function lua_do() " + script + "\nend", field::lua_do);
}

}  // namespace moon

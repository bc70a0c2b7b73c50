/*
 * Splits tall texts by halving them at a natural break: breakPoint() picks the place, and
 * breakText() applies it down the list until the pieces fit.
 */
#include "engine/break_text.h"

#include <algorithm>

#include "core/screen_metrics.h"
#include "script/utf8.h"

namespace moon {

std::optional<std::size_t> breakPoint(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // Ten bytes give 4, so a newline at 4 makes two halves of five and stays with the first. Below
    // two bytes the subtraction would wrap around.
    const std::size_t middle = text.size() / 2 - 1;
    // A break at the very end would leave the text as it is.
    const std::string_view body = text.substr(0, text.size() - 1);
    for (const std::string_view breaks : {"\n", " \t\n\v\f\r"}) {
        const std::size_t found = body.find_first_of(breaks, middle);
        if (found != std::string_view::npos) return found + 1;
    }
    // For a single character of four bytes the cut at 2 finds nothing whole; the character's size
    // raises it to 4, the full length, so there is no break.
    const std::size_t cut = std::max(utf8::cut(text, middle + 1).size(), utf8::at(text, 0).size);
    if (cut == text.size()) return std::nullopt;
    return cut;
}

void breakText(std::vector<Text>& pieces, double width, const Group& parent, const ScreenMetrics& metrics) {
    const auto makePiece = [&](std::string text) {
        return Text::create(parent, {.text = std::move(text), .width = width, .fontSize = metrics.fontSize});
    };
    for (std::size_t at = 0; at < pieces.size();) {
        const Text piece = pieces[at];
        const std::string text = piece.text();
        const auto cut = piece.height() > 2 * metrics.sh ? breakPoint(text) : std::nullopt;
        if (!cut) {
            ++at;
            continue;
        }
        // `at` stays, so the new first half is measured again before the next piece.
        pieces[at] = makePiece(text.substr(0, *cut));
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at) + 1, makePiece(text.substr(*cut)));
        piece.remove();
    }
}

}  // namespace moon

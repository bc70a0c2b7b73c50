/*
 * Edits a text as a vector of letters and works out where each letter goes on the screen. `insert`
 * and `applyKey` turn a request into a range and pass it to `replace`, which changes the letters,
 * resets the cursor and reports the change for the caller to redraw. `layOutLetters` stands apart
 * and needs just letters, widths and metrics.
 */
#include "presentation/editors/letters/letter_text.h"

#include <algorithm>
#include <numeric>

#include "script/utf8.h"

namespace moon {
namespace {

std::string join(std::span<const std::string> letters) {
    return std::accumulate(letters.begin(), letters.end(), std::string());
}

}  // namespace

LetterText::LetterText(std::string_view text) {
    // Split by character, so a position counts characters and not bytes.
    for (const std::string_view letter : utf8::characters(text)) letters_.emplace_back(letter);
}

std::string LetterText::text() const {
    return join(letters_);
}

std::string LetterText::selectedText() const {
    return join(std::span(letters_).subspan(start_, selectedCount()));
}

LetterText::Change LetterText::insert(std::string_view text) {
    if (end_ < start_) return {};
    // In "abcd" with letters 1 to 2 selected, inserting "X" gives "aXd" with the cursor on "d".
    return replace(start_, end_ > start_ ? selectedCount() : 0, text);
}

std::string LetterText::keyBoxText() const {
    return (start_ > 0 ? keyBoxLetter(start_ - 1) : " ") + keyBoxLetter(start_);
}

// With the cursor on "b" in "abc", the box holds "ab". "axb" means that "x" was typed, "b" alone a
// backspace, and "a" alone a delete.
LetterText::Change LetterText::applyKey(std::string_view keyBox) {
    std::string left(keyBox);
    std::erase(left, '\r');
    const int count = utf8::length(left);
    if (count >= 3) return insert(utf8::sub(left, 2, -2));
    if (count != 1 || end_ < start_) return {};

    const bool isBackspace = left == keyBoxLetter(start_);
    if (isBackspace ? start_ == 0 : start_ + 1 >= letters_.size()) return {};
    if (isBackspace && start_ == end_) return replace(start_ - 1, 1, {});
    return replace(start_, selectedCount(), {});
}

/// A blank stands in for a missing letter, and for a carriage return, which `applyKey` would not count.
std::string LetterText::keyBoxLetter(std::size_t position) const {
    return position < letters_.size() && letters_[position] != "\r" ? letters_[position] : " ";
}

std::size_t LetterText::selectedCount() const {
    // The end is included, hence the 1. For a cursor after the last letter of "abc", min(4, 3) - 3
    // gives 0.
    return end_ < start_ ? 0 : std::min(end_ + 1, letters_.size()) - start_;
}

LetterText::Change LetterText::replace(std::size_t position, std::size_t count, std::string_view text) {
    const std::vector<std::string> inserted = LetterText(text).letters_;
    const auto first = letters_.begin() + static_cast<std::ptrdiff_t>(position);
    const auto gap = letters_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    letters_.insert(gap, inserted.begin(), inserted.end());
    // The cursor lands on the letter after the inserted ones, so typing goes on from there.
    start_ = end_ = position + inserted.size();
    return {position, count, inserted.size()};
}

std::vector<Point> layOutLetters(std::span<const std::string> letters, std::span<const double> widths,
                                 const LetterMetrics& metrics) {
    std::vector<Point> places(letters.size());
    Point pen;
    // Where the next line begins if this one turns out too long: after its last blank. Zero without one.
    std::size_t lastWord = 0;
    for (std::size_t at = 0; at < letters.size(); ++at) {
        // Checked after the pen has moved on, so the last letter of a line may stick out beyond
        // the width.
        const bool full = pen.x > metrics.lineWidth;
        if (full || letters[at] == "\n") {
            pen = {0, pen.y + (full ? metrics.wrapStep : metrics.breakStep)};
            // Goes back to place the begun word again on the new line. With a width of 35 and
            // letters 10 wide, "ab cde" overflows at "d", and "c" moves down to x 0.
            if (full && lastWord > 0 && letters[at] != " ") at = lastWord;
            // Without this reset, a word longer than a line would be sent back forever; now it
            // breaks at the letter that overflows.
            lastWord = 0;
        } else if (letters[at] == " ") {
            lastWord = at + 1;
        }
        places[at] = pen;
        pen.x += widths[at];
    }
    return places;
}

}  // namespace moon

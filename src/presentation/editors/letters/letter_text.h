#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/geometry.h"

namespace moon {

/// A text as a row of letters with a selection. Positions count from 0. The selection includes both
/// its ends; where they are equal, it is a cursor on that letter, or just after the last one.
class LetterText {
public:
    /// The letters that an edit took out, and how many it put in their place.
    struct Change {
        std::size_t position = 0;
        std::size_t removed = 0;
        std::size_t inserted = 0;
    };

    explicit LetterText(std::string_view text);

    const std::vector<std::string>& letters() const { return letters_; }
    std::string text() const;

    void selectFrom(std::size_t position) { start_ = position; }
    /// An end before the start selects nothing, and nothing can be edited until that changes.
    void selectTo(std::size_t position) { end_ = position; }
    bool isSelected(std::size_t position) const { return position >= start_ && position <= end_; }
    std::string selectedText() const;

    /// Before the cursor, or in place of a longer selection.
    Change insert(std::string_view text);

    /// The two letters around the start of the selection. A hidden box holds them with its caret in
    /// between, and so catches the keyboard.
    std::string keyBoxText() const;
    /// Does what a key did, judging by what it has made of `keyBoxText`.
    Change applyKey(std::string_view keyBox);

private:
    std::string keyBoxLetter(std::size_t position) const;
    std::size_t selectedCount() const;
    Change replace(std::size_t position, std::size_t count, std::string_view text);

    std::vector<std::string> letters_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

struct LetterMetrics {
    /// A line wraps once it has grown beyond this.
    double lineWidth = 0;
    /// From one line to the next, after a wrap and after a line break.
    double wrapStep = 0;
    double breakStep = 0;
};

/// The left edge and the line of each letter, given the width of each. The first is at the origin.
std::vector<Point> layOutLetters(std::span<const std::string> letters, std::span<const double> widths,
                                 const LetterMetrics& metrics);

}  // namespace moon

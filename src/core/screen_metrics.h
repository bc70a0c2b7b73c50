#pragma once

namespace moon {

/// The sizes that every screen lays itself out with. In landscape the layout is a phone-shaped
/// column in the middle of the content area.
struct ScreenMetrics {
    /// `fontSize` starts as `defaultSmallFontSize`.
    ScreenMetrics(double contentWidth, double contentHeight);

    /// Measures again after a turn. The reader's `fontSize` stays.
    void measure(double contentWidth, double contentHeight);

    bool landscape() const { return real_sw > sh; }

    /// The width of the content area, and its hundredth.
    double real_sw = 0;
    double real_swx = 0;
    /// The width and height of the layout, and their hundredths.
    double sw = 0;
    double swx = 0;
    double sh = 0;
    double shx = 0;
    /// The smaller of `sw` and `sh`.
    double sm = 0;
    /// The centre of the content area.
    double centerX = 0;
    double centerY = 0;

    double defaultFontSize = 0;
    double defaultSmallFontSize = 0;
    /// The size of a page's text, as the reader chose it.
    double fontSize = 0;
};

}  // namespace moon

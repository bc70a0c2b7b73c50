/*
 * Derives the layout and font sizes from the content area; the constructor measures first, then
 * copies the small default into `fontSize`.
 */
#include "core/screen_metrics.h"

#include <algorithm>

namespace moon {
namespace {

constexpr double kColumnWidthToHeight = 0.6;
constexpr double kLandscapeFontScale = 0.75;

}  // namespace

ScreenMetrics::ScreenMetrics(double contentWidth, double contentHeight) {
    measure(contentWidth, contentHeight);
    fontSize = defaultSmallFontSize;
}

void ScreenMetrics::measure(double contentWidth, double contentHeight) {
    real_sw = contentWidth;
    sh = contentHeight;
    // `landscape()` compares `real_sw` with `sh`, so both are set first. A 1000 by 600 area gives
    // `sw` 360 and a `defaultFontSize` of 22.5.
    sw = landscape() ? kColumnWidthToHeight * sh : real_sw;
    sm = std::min(sw, sh);
    real_swx = real_sw / 100;
    swx = sw / 100;
    shx = sh / 100;
    centerX = contentWidth / 2;
    centerY = contentHeight / 2;

    const double fontBase = std::min(contentWidth, contentHeight) * (landscape() ? kLandscapeFontScale : 1);
    defaultFontSize = fontBase / 20;
    defaultSmallFontSize = fontBase / 30;
}

}  // namespace moon

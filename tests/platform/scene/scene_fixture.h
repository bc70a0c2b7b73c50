/*
 * Shared base of the scene tests: a test platform with its root group, helpers that make squares
 * and two-coloured pictures, and a list of the taps heard. Tests attach names to nodes, send
 * touches through the platform and compare the list. The printers and the colour matcher make
 * failures readable.
 */
#pragma once

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "support/test_platform.h"

namespace moon {

// Must stand in the namespace of the type itself, where googletest looks it up by argument.
inline void PrintTo(const Color& c, std::ostream* out) {
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

namespace test {

inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

// Compares each channel on its own, within about 7 steps of 255. Alpha is not compared.
MATCHER_P(LooksLike, color, "") {
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) < 0.03;
}

class SceneTest : public testing::Test {
protected:
    /// A 100 by 100 square.
    static Rect square(const Group& parent, double x, double y, Color color = kWhite) {
        return Rect::create(parent, {.x = x, .y = y, .width = 100, .height = 100, .fill = color});
    }

    /// Writes a PNG of 200 by 100 pixels, whose halves have these colours.
    std::filesystem::path writePicture(const std::string& name, QColor left, QColor right) const {
        QImage picture(200, 100, QImage::Format_ARGB32);
        picture.fill(right);
        // Covers the left half, x 0 to 99, over the colour that filled the whole picture.
        QPainter(&picture).fillRect(0, 0, 100, 100, left);
        auto file = app.dir() / name;
        EXPECT_TRUE(picture.save(file.c_str(), "png"));
        return file;
    }

    /// Notes the name in `heard` at every tap.
    void noteTaps(const Node& node, const std::string& name, bool consumes = false) {
        // A listener that returns true keeps the tap from the nodes behind it.
        node.onTap([this, name, consumes](const TapEvent&) {
            heard.push_back(name);
            return consumes;
        });
    }

    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }
    // With no timer pending, nothing is left that coasts, bounces or glides.
    bool atRest() { return !app->timers.nextDue(); }

    // Declared before the platform and therefore destroyed after it, as tap listeners write into
    // it.
    std::vector<std::string> heard;
    TestPlatform app;
    Group root = app.root();
};

}  // namespace test
}  // namespace moon

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/text.h"
#include "platform/timers.h"

namespace moon {

class Transitions;

/// A press effect: the button swells over its shadow for `time`, and takes as long to settle.
struct Swell {
    static constexpr double kXScale = 1.05;
    static constexpr double kYScale = 1.2;

    void play(Timers& timers, Transitions& transitions) const;

    Node button;
    Node caption;
    Node shadow;
    Milliseconds time;
};

struct ButtonOptions {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// A multiple of `defaultFontSize`.
    double fontSize = 1;
    Color color = kWhite;
    /// Wins over `color`.
    std::optional<Gradient> gradient;
    Color textColor = kWhite;
    /// The colour of an outline.
    std::optional<Color> frame;
    /// A tap makes the button swell over a shadow.
    bool shadow = false;
    /// Runs 300 ms after each tap, if the button still exists.
    Callback listener;
};

/// A rectangle with a caption, centred on the group's origin. It does not consume its taps.
/// Screens get one from `InterfaceKit::drawButton`.
class Button : public Group {
public:
    struct Tools {
        Timers& timers;
        Transitions& transitions;
        double defaultFontSize;
        std::filesystem::path shadowPicture;
    };

    static Button create(const Group& parent, const ButtonOptions& options, const Tools& tools);

    Rect rect;
    Text caption;
    /// Does what a tap does.
    Callback listener;
    /// Cancel it to make the button deaf.
    Subscription tap;
};

}  // namespace moon

#pragma once

#include <string>

#include "platform/scene/fill.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

inline constexpr Color kLightFill = Color::grey(0.95, 0.75);

struct LightButtonOptions {
    std::string label;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Color fill = kLightFill;
    Callback onTap;
};

/// A button of the author's bar. Its black label has the size of the page's text, or less where a
/// word would be broken or the lines would not fit.
Group drawLightButton(Main& m, const Group& parent, const LightButtonOptions& options);

}  // namespace moon

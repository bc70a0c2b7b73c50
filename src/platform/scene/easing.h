#pragma once

#include <span>
#include <string_view>

namespace moon {

// clang-format off
enum class Easing {
    Linear,
    ContinuousLoop,  ///< There and back: at the target halfway, and at the start again in the end.
    InQuad,    OutQuad,    InOutQuad,    OutInQuad,
    InCubic,   OutCubic,   InOutCubic,   OutInCubic,
    InQuart,   OutQuart,   InOutQuart,   OutInQuart,
    InQuint,   OutQuint,   InOutQuint,   OutInQuint,
    InSine,    OutSine,    InOutSine,    OutInSine,
    InExpo,    OutExpo,    InOutExpo,    OutInExpo,
    InCirc,    OutCirc,    InOutCirc,    OutInCirc,
    InElastic, OutElastic, InOutElastic, OutInElastic,
    InBack,    OutBack,    InOutBack,    OutInBack,
    InBounce,  OutBounce,  InOutBounce,  OutInBounce,
};
// clang-format on

/// The share of the way that is covered at `progress`, the share of the time (clamped to 0..1).
double ease(Easing easing, double progress);

struct NamedEasing {
    std::string_view name;  ///< The enumerator in lower camel case: "inOutQuad".
    Easing easing;
};

std::span<const NamedEasing> allEasings();

}  // namespace moon

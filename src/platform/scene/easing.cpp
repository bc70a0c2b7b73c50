/*
 * Turns a share of elapsed time into a share of the way covered, mostly by handing the work to
 * Qt's QEasingCurve. One table ties each easing to its public name and its Qt curve type. ease()
 * looks the curve up there by enumerator value, while allEasings() exposes only the names, copied
 * out of the table at compile time. Both rely on the table following the order of the enum.
 */
#include "platform/scene/easing.h"

#include <QEasingCurve>
#include <array>

#include "platform/scene/detail/convert.h"

namespace moon {
namespace {

// One row of the table: the public pair that allEasings() hands out, and the Qt curve type that
// stays private to this file.
struct Curve {
    NamedEasing named;
    QEasingCurve::Type type;
};

/// In the order of `Easing`.
constexpr Curve kCurves[] = {
    {{"linear", Easing::Linear}, QEasingCurve::Linear},
    {{"continuousLoop", Easing::ContinuousLoop}, QEasingCurve::Linear},
    {{"inQuad", Easing::InQuad}, QEasingCurve::InQuad},
    {{"outQuad", Easing::OutQuad}, QEasingCurve::OutQuad},
    {{"inOutQuad", Easing::InOutQuad}, QEasingCurve::InOutQuad},
    {{"outInQuad", Easing::OutInQuad}, QEasingCurve::OutInQuad},
    {{"inCubic", Easing::InCubic}, QEasingCurve::InCubic},
    {{"outCubic", Easing::OutCubic}, QEasingCurve::OutCubic},
    {{"inOutCubic", Easing::InOutCubic}, QEasingCurve::InOutCubic},
    {{"outInCubic", Easing::OutInCubic}, QEasingCurve::OutInCubic},
    {{"inQuart", Easing::InQuart}, QEasingCurve::InQuart},
    {{"outQuart", Easing::OutQuart}, QEasingCurve::OutQuart},
    {{"inOutQuart", Easing::InOutQuart}, QEasingCurve::InOutQuart},
    {{"outInQuart", Easing::OutInQuart}, QEasingCurve::OutInQuart},
    {{"inQuint", Easing::InQuint}, QEasingCurve::InQuint},
    {{"outQuint", Easing::OutQuint}, QEasingCurve::OutQuint},
    {{"inOutQuint", Easing::InOutQuint}, QEasingCurve::InOutQuint},
    {{"outInQuint", Easing::OutInQuint}, QEasingCurve::OutInQuint},
    {{"inSine", Easing::InSine}, QEasingCurve::InSine},
    {{"outSine", Easing::OutSine}, QEasingCurve::OutSine},
    {{"inOutSine", Easing::InOutSine}, QEasingCurve::InOutSine},
    {{"outInSine", Easing::OutInSine}, QEasingCurve::OutInSine},
    {{"inExpo", Easing::InExpo}, QEasingCurve::InExpo},
    {{"outExpo", Easing::OutExpo}, QEasingCurve::OutExpo},
    {{"inOutExpo", Easing::InOutExpo}, QEasingCurve::InOutExpo},
    {{"outInExpo", Easing::OutInExpo}, QEasingCurve::OutInExpo},
    {{"inCirc", Easing::InCirc}, QEasingCurve::InCirc},
    {{"outCirc", Easing::OutCirc}, QEasingCurve::OutCirc},
    {{"inOutCirc", Easing::InOutCirc}, QEasingCurve::InOutCirc},
    {{"outInCirc", Easing::OutInCirc}, QEasingCurve::OutInCirc},
    {{"inElastic", Easing::InElastic}, QEasingCurve::InElastic},
    {{"outElastic", Easing::OutElastic}, QEasingCurve::OutElastic},
    {{"inOutElastic", Easing::InOutElastic}, QEasingCurve::InOutElastic},
    {{"outInElastic", Easing::OutInElastic}, QEasingCurve::OutInElastic},
    {{"inBack", Easing::InBack}, QEasingCurve::InBack},
    {{"outBack", Easing::OutBack}, QEasingCurve::OutBack},
    {{"inOutBack", Easing::InOutBack}, QEasingCurve::InOutBack},
    {{"outInBack", Easing::OutInBack}, QEasingCurve::OutInBack},
    {{"inBounce", Easing::InBounce}, QEasingCurve::InBounce},
    {{"outBounce", Easing::OutBounce}, QEasingCurve::OutBounce},
    {{"inOutBounce", Easing::InOutBounce}, QEasingCurve::InOutBounce},
    {{"outInBounce", Easing::OutInBounce}, QEasingCurve::OutInBounce},
};

// Built at compile time into static storage, apart from the Qt types, so that callers can be given
// a plain span of names.
constexpr auto kNamedEasings = [] {
    std::array<NamedEasing, std::size(kCurves)> named{};
    std::ranges::transform(kCurves, named.begin(), &Curve::named);
    return named;
}();
// ease() uses the enumerator as a row number, so a row out of order would give the wrong curve.
// The rows must ascend and number one more than the last enumerator: OutInBounce is 41, which asks
// for 42 rows. An enumerator added after OutInBounce has to replace it here too.
static_assert(std::ranges::is_sorted(kNamedEasings, {}, &NamedEasing::easing) &&
              kNamedEasings.size() == static_cast<std::size_t>(Easing::OutInBounce) + 1);

}  // namespace

double ease(Easing easing, double progress) {
    // Clamped first because the tests for the ends compare exactly: a late 1.2 becomes 1, and
    // every easing but the loop then returns 1.
    progress = detail::toShare(progress);
    // A triangle: 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 and 1 gives 0. It has to come before
    // the test for the ends, which would return 1 at the end instead of 0.
    if (easing == Easing::ContinuousLoop) return 1 - std::abs(2 * progress - 1);
    // Some curves only come close to their ends.
    if (progress == 0 || progress == 1) return progress;
    // The easing must be a declared enumerator, as it is used as an index unchecked. Back and
    // elastic curves overshoot, so the result may leave 0..1 although progress cannot.
    return QEasingCurve(kCurves[static_cast<std::size_t>(easing)].type).valueForProgress(progress);
}

// The span views static storage, so it stays valid for the whole run. Entries come in enumerator
// order, not by name.
std::span<const NamedEasing> allEasings() {
    return kNamedEasings;
}

}  // namespace moon

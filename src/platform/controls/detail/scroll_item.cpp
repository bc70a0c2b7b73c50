/*
 * Turns touches, timed scrolls and frames into the movement of a scroll view's content. A touch
 * grabs the view, its moves drag the two axes, and its end sets a speed from the recent trail and
 * starts a glide. A mode says what drives the content, and one frame subscription advances that
 * mode until the view is at rest and its bar has faded. Changes of position during drags, glides
 * and journeys all end in `moved`, which shows the bar and leaves a flag, and the next frame turns
 * that flag into one call to the listeners.
 */
#include "platform/controls/detail/scroll_item.h"

#include "platform/scene/detail/painter.h"
#include "platform/scene/detail/stage.h"
#include "platform/scene/easing.h"

namespace moon::detail {
namespace {

using FineMilliseconds = std::chrono::duration<double, std::milli>;

/// The speed of a fling is that of the finger over this last stretch of time.
constexpr Milliseconds kTrailTime = 80ms;
/// Units per millisecond.
constexpr double kMaxSpeed = 8;
constexpr double kSpeedTooHighToAim = 0.3;

constexpr Milliseconds kBarFade = 300ms;
constexpr double kBarWidth = 6;
constexpr double kBarMargin = 3;
constexpr double kBarMinLength = 40;
constexpr Color kBarColor = Color::grey(0.4, 0.7);

struct Span {
    double start;
    double length;
};

/// Where the bar lies along a view of this length.
Span barSpan(double view, double position, double end) {
    // `view - end` is the length of the content, so the bar takes the share of the view that the
    // view takes of the content. A view of 200 with an end of -200 gives a bar of 100, and at
    // position -50 it starts at 25.
    const double length = std::min(view, std::max(kBarMinLength, view * view / (view - end)));
    return {(view - length) * toShare(position / end), length};
}

}  // namespace

ScrollItem::ScrollItem(Stage& stage, const ScrollViewOptions& options)
    : GroupItem(stage, NodeKind::ScrollView),
      options_(options),
      x_{.bounces = options.bounce},
      y_{.bounces = options.bounce} {
    touchListeners.add({}, [this](const TouchEvent& event) {
        onTouch(event);
        return true;
    });
}

QSizeF ScrollItem::scrollSize() const {
    double height = toLength(childrenBox().bottom());
    // The strip counts only when the content reaches into it. With a view of 500 and a strip of
    // 80, children that end at 450 give 530, so at the far end their edge stands at 420, just
    // above the strip.
    if (height > size().height() - coveredBottom) height += coveredBottom;
    return {scrollWidth.value_or(toLength(childrenBox().right())), scrollHeight.value_or(height)};
}

QPointF ScrollItem::end() const {
    // Capped at zero, so content smaller than the view has no room to scroll and the end is never
    // positive, as the axes require.
    const QSizeF slack = (size() - scrollSize()).boundedTo({0, 0});
    return {slack.width(), slack.height()};
}

void ScrollItem::scrollTo(const ScrollTarget& target) {
    const QPointF to(toCoordinate(target.x.value_or(x_.position), x_.position),
                     toCoordinate(target.y.value_or(y_.position), y_.position));
    x_.velocity = y_.velocity = 0;
    // Under a finger a timed scroll becomes a jump, because the mode has to stay with the finger
    // for the drag to go on from the new place.
    if (target.time > 0ms && !underFinger()) {
        journey_ = {position(), to, stage().clock.elapsed(), target.time};
        animate(Mode::Travelling);
        return;
    }
    if (!underFinger()) mode_ = Mode::Resting;
    if (to == position()) return;
    moveTo(to);
    animate(mode_);
}

void ScrollItem::grab(Point finger) {
    stage().finger.setFocus(handle());
    // A touch that stops a fling is not meant for whatever happens to pass under it.
    if (std::hypot(x_.velocity, y_.velocity) > kSpeedTooHighToAim) stage().finger.forgoTap();
    // A locked view still takes the focus, but a glide or journey under way goes on.
    if (locked) return;
    x_.velocity = y_.velocity = 0;
    trail_ = {{toQt(finger), stage().clock.elapsed()}};
    animate(Mode::Held);
}

QTransform ScrollItem::fromChildren() const {
    const QPointF origin = box().topLeft() + position();
    return QTransform::fromTranslate(origin.x(), origin.y());
}

void ScrollItem::paint(const Canvas& canvas) const {
    if (options_.background.a > 0) canvas.painter.fillRect(box(), toQt(options_.background));
}

void ScrollItem::paintOverlay(const Canvas& canvas) const {
    if (barAlpha_ == 0) return;
    const QRectF view = box();
    const auto paintBar = [&](const QRectF& bar) {
        canvas.painter.drawRoundedRect(bar, kBarWidth / 2, kBarWidth / 2);
    };
    canvas.painter.setPen(Qt::NoPen);
    canvas.painter.setBrush(toQt(kBarColor.withAlpha(kBarColor.a * barAlpha_)));
    if (scrollsX() && end().x() < 0) {
        const auto [start, length] = barSpan(view.width(), x_.position, end().x());
        paintBar({view.left() + start, view.bottom() - kBarMargin - kBarWidth, length, kBarWidth});
    }
    if (scrollsY() && end().y() < 0) {
        const auto [start, length] = barSpan(view.height(), y_.position, end().y());
        paintBar({view.right() - kBarMargin - kBarWidth, view.top() + start, kBarWidth, length});
    }
}

void ScrollItem::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        grab({event.x, event.y});
    } else if (underFinger()) {
        // The lifting touch is followed as well. After a drag that paused for more than 80 ms it
        // pushes out the older samples and leaves only itself, so `release` finds no time span and
        // there is no fling.
        if (!locked) follow(toQt(Point{event.x, event.y}));
        if (event.finished()) release();
    }
}

QPointF ScrollItem::alongAxes(QPointF screenDistance) const {
    // Both the distance and the origin are mapped, so that the view's own offset cancels out and
    // only scale and rotation remain.
    const QTransform toLocal = toContent().inverted();
    const Point distance = toPoint(toLocal.map(screenDistance) - toLocal.map(QPointF()));
    return {scrollsX() ? distance.x : 0, scrollsY() ? distance.y : 0};
}

void ScrollItem::follow(QPointF finger) {
    const QPointF distance = alongAxes(finger - trail_.back().place);
    // No sample is added while the view is merely held, so the distance is still measured from
    // where the finger came down, and a slow drift adds up until it counts as a drag.
    if (mode_ == Mode::Held && distance.manhattanLength() <= Finger::kTapSlop) return;
    mode_ = Mode::Dragged;
    stage().finger.forgoTap();

    const Milliseconds now = stage().clock.elapsed();
    // The new sample has an age of zero, so the trimming below can never empty the trail.
    trail_.push_back({finger, now});
    while (now - trail_.front().time > kTrailTime) trail_.pop_front();
    if (scrollsX()) x_.drag(distance.x(), end().x());
    if (scrollsY()) y_.drag(distance.y(), end().y());
    moved();
}

void ScrollItem::release() {
    const FineMilliseconds time = trail_.back().time - trail_.front().time;
    if (time > 0ms) {
        const QPointF velocity = alongAxes(trail_.back().place - trail_.front().place) / time.count();
        x_.velocity = std::clamp(velocity.x(), -kMaxSpeed, kMaxSpeed);
        y_.velocity = std::clamp(velocity.y(), -kMaxSpeed, kMaxSpeed);
    }
    // Needed even without speed, since content left beyond an end springs back only by gliding.
    animate(Mode::Gliding);
}

void ScrollItem::animate(Mode mode) {
    mode_ = mode;
    // Without this the first step would also count the time in which the view lay idle.
    lastStep_ = stage().clock.elapsed();
    if (!stepping_.active()) stepping_ = stage().frames.onFrame(handle(), [this] { onFrame(); });
}

void ScrollItem::onFrame() {
    step();
    // Last, since a listener may remove the view.
    if (std::exchange(movedSinceFrame_, false)) scrollListeners.send(position());
}

void ScrollItem::step() {
    const Milliseconds now = stage().clock.elapsed();
    const Milliseconds time = now - std::exchange(lastStep_, now);
    switch (mode_) {
        case Mode::Held:
        case Mode::Dragged:
            // Another node may take the focus, and then the end of the touch never arrives here.
            if (stage().finger.focus() != handle()) mode_ = Mode::Gliding;
            break;
        case Mode::Gliding: {
            const QPointF before = position();
            // Each axis is stepped in a statement of its own, so that one still moving does not
            // keep the other from its step.
            const bool glidesX = scrollsX() && x_.glide(time, end().x());
            const bool glidesY = scrollsY() && y_.glide(time, end().y());
            if (position() != before) moved();
            if (!glidesX && !glidesY) mode_ = Mode::Resting;
            break;
        }
        case Mode::Travelling: {
            const double progress = FineMilliseconds(now - journey_.start) / journey_.time;
            const double share = ease(Easing::InOutQuad, progress);
            moveTo(journey_.from * (1 - share) + journey_.to * share);
            if (progress >= 1) mode_ = Mode::Resting;
            break;
        }
        case Mode::Resting:
            // Resting goes on using frames until the bar has faded, 30 ms taking a tenth of its
            // strength, and then gives up the subscription. `animate` makes a new one when needed.
            if (barAlpha_ == 0) return stepping_.cancel();
            barAlpha_ = toShare(barAlpha_ - FineMilliseconds(time) / kBarFade);
            snapshot.stale = true;
            restyled();
            break;
    }
}

void ScrollItem::moveTo(QPointF position) {
    x_.position = position.x();
    y_.position = position.y();
    moved();
}

void ScrollItem::moved() {
    movedSinceFrame_ = true;
    if (options_.scrollBar) barAlpha_ = 1;
    snapshot.stale = true;
    restyled();
}

}  // namespace moon::detail

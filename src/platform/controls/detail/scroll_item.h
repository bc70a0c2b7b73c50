/*
 * Holds the state of a scroll view and declares how it changes. Two axes carry position and speed,
 * while the mode decides whether the finger, momentum or a timed journey may change them. Touches
 * and `scrollTo` choose the mode, and frames then carry it on. The trail is started by `grab` and
 * must hold a sample whenever the view is under the finger.
 */
#pragma once

#include <deque>

#include "platform/controls/detail/scroll_axis.h"
#include "platform/controls/scroll_view.h"
#include "platform/scene/detail/group_item.h"

namespace moon::detail {

class ScrollItem final : public GroupItem {
public:
    ScrollItem(Stage& stage, const ScrollViewOptions& options);

    ScrollAxes axes() const { return options_.axes; }
    QPointF position() const { return {x_.position, y_.position}; }
    QSizeF scrollSize() const;
    /// The content position at which the content's far corner meets the view's.
    QPointF end() const;

    void scrollTo(const ScrollTarget& target);
    /// Starts to follow the finger from where it is.
    void grab(Point finger);

    QTransform fromChildren() const override;
    bool contains(QPointF point) const override { return box().contains(point); }
    void paint(const Canvas& canvas) const override;
    void paintOverlay(const Canvas& canvas) const override;

    std::optional<double> scrollWidth;
    // When set, this replaces the measured height together with the addition for `coveredBottom`.
    std::optional<double> scrollHeight;
    double coveredBottom = 0;
    bool locked = false;
    Listeners<QPointF> scrollListeners;

private:
    // A touch starts as Held and becomes Dragged once it has moved far enough. Both lead to
    // Gliding, and Gliding and Travelling end in Resting.
    enum class Mode { Resting, Held, Dragged, Gliding, Travelling };

    struct Sample {
        QPointF place;
        Milliseconds time;
    };

    /// The way of a timed `scrollTo`.
    struct Journey {
        QPointF from;
        QPointF to;
        Milliseconds start;
        Milliseconds time;
    };

    bool scrollsX() const { return options_.axes != ScrollAxes::Vertical; }
    bool scrollsY() const { return options_.axes != ScrollAxes::Horizontal; }
    bool underFinger() const { return mode_ == Mode::Held || mode_ == Mode::Dragged; }

    void onTouch(const TouchEvent& event);
    QPointF alongAxes(QPointF screenDistance) const;
    void follow(QPointF finger);
    void release();
    void animate(Mode mode);
    void onFrame();
    void step();
    void moveTo(QPointF position);
    void moved();

    ScrollViewOptions options_;
    ScrollAxis x_;
    ScrollAxis y_;
    Mode mode_ = Mode::Resting;
    /// The finger's latest places, oldest first.
    std::deque<Sample> trail_;
    // Read only while the mode is Travelling.
    Journey journey_{};
    Subscription stepping_;
    Milliseconds lastStep_{0};
    double barAlpha_ = 0;
    // Gathers the moves made between two frames into one call to the listeners.
    bool movedSinceFrame_ = false;
};

}  // namespace moon::detail

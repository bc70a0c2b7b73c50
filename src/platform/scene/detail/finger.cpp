#include "platform/scene/detail/finger.h"

#include "platform/scene/detail/group_item.h"

namespace moon::detail {
namespace {

constexpr Milliseconds kDoubleTapTime = 350ms;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// Appends what lies under a point of the parent's coordinates, in the order of delivery.
void collectHits(Item& item, QPointF inParent, std::vector<Node>& hits) {
    if (!item.drawn() && !item.hitTestable) return;
    if (!item.inkInParent().contains(inParent)) return;
    bool invertible = false;
    const QPointF point = item.toParent().inverted(&invertible).map(inParent);
    if (!invertible) return;

    const std::size_t before = hits.size();
    if (const GroupItem* group = item.asGroup()) {
        if (group->clips() && !group->box().contains(point)) return;
        const QPointF amongChildren = group->fromChildren().inverted().map(point);
        const auto& children = group->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            collectHits(**child, amongChildren, hits);
        }
    }
    if (hits.size() > before || item.contains(point)) hits.push_back(item.handle());
}

std::vector<Node> hitsAt(GroupItem& root, Point place) {
    std::vector<Node> hits;
    collectHits(root, toQt(place), hits);
    return hits;
}

template <class Event>
void deliver(const std::vector<Node>& targets, Listeners<Event> Item::*listeners, Event event) {
    for (const Node& target : targets) {
        event.target = target;
        Item* item = Item::of(target);
        if (item && (item->*listeners).send(event)) return;
    }
}

}  // namespace

void Finger::touch(GroupItem& root, TouchPhase phase, Point place) {
    if (phase == TouchPhase::Began) {
        start_ = place;
        mayTap_ = true;
        focus_ = {};
    }
    if (!start_) return;
    if (distance(place, *start_) > kTapSlop) mayTap_ = false;

    const TouchEvent event{
        .phase = phase, .x = place.x, .y = place.y, .xStart = start_->x, .yStart = start_->y};
    std::vector<Node> hits = hitsAt(root, place);
    deliver(focus_ ? std::vector{focus_} : hits, &Item::touchListeners, event);
    if (!event.finished()) return;

    start_.reset();
    focus_ = {};
    if (phase != TouchPhase::Ended || !mayTap_) return;
    // The tap belongs to the screen that the finger left. It reaches neither what the touch has
    // just opened nor what lay behind something that it has just closed.
    hits.erase(std::ranges::find_if(hits, [](const Node& node) { return !node; }), hits.end());
    deliver(hits, &Item::tapListeners, TapEvent{.x = place.x, .y = place.y, .count = countTap(place)});
}

void Finger::wheel(GroupItem& root, Point place, double scrollY) {
    deliver(hitsAt(root, place), &Item::wheelListeners,
            WheelEvent{.x = place.x, .y = place.y, .scrollY = scrollY});
}

int Finger::countTap(Point place) {
    const Milliseconds now = clock_.elapsed();
    const bool repeats =
        lastTap_ && now - lastTap_->time <= kDoubleTapTime && distance(place, lastTap_->place) <= kTapSlop;
    lastTap_ = Tap{place, now, repeats ? lastTap_->count + 1 : 1};
    return lastTap_->count;
}

}  // namespace moon::detail

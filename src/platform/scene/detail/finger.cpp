#include "platform/scene/detail/finger.h"

#include <algorithm>

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/stage.h"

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

/// The node that consumed the event, if any.
template <class Event>
Node deliver(const std::vector<Node>& targets, Listeners<Event> Item::*listeners, Event event) {
    for (const Node& target : targets) {
        event.target = target;
        Item* item = Item::of(target);
        if (item && (item->*listeners).send(event)) return target;
    }
    return {};
}

bool listensToTaps(const Node& node) {
    Item* item = Item::of(node);
    return item && !item->tapListeners.empty();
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
    const std::vector<Node> hits = hitsAt(root, place);
    const Node taker = deliver(touchReceivers(hits), &Item::touchListeners, event);
    if (phase == TouchPhase::Began) notePress(hits, taker, place);
    if (!event.finished()) return;

    start_.reset();
    focus_ = {};
    const std::vector<Node> targets = tapTargets(root);
    pressed_.clear();
    if (phase != TouchPhase::Ended || !mayTap_) return;
    deliver(targets, &Item::tapListeners, TapEvent{.x = place.x, .y = place.y, .count = countTap(place)});
}

std::vector<Node> Finger::touchReceivers(const std::vector<Node>& hits) const {
    // A focus that has gone takes the rest of the touch with it.
    if (focus_.id() != 0) return focus_ ? std::vector{focus_} : std::vector<Node>();
    return hits;
}

void Finger::notePress(const std::vector<Node>& hits, const Node& taker, Point place) {
    pressed_.clear();
    for (const Node& node : hits) {
        // The press's own listeners may have removed it, which leaves no spot to follow.
        const Item* item = Item::of(node);
        const Point spot = item ? toPoint(item->toContent().inverted().map(toQt(place))) : Point{};
        pressed_.push_back({node, node == taker || node == focus_ || listensToTaps(node), spot});
    }
}

std::vector<Node> Finger::tapTargets(GroupItem& root) const {
    std::vector<Node> targets;
    for (const Pressed& pressed : pressed_) {
        if (stillThere(root, pressed)) {
            targets.push_back(pressed.node);
        } else if (pressed.shields) {
            // Gone, hidden or covered, perhaps by the release itself: what lay behind it belongs
            // to another screen now.
            break;
        }
    }
    return targets;
}

/// Whether the spot that the finger pressed is on show and still the node's, wherever the node has
/// moved meanwhile: a button that slides or shrinks a little under the finger keeps its tap.
bool Finger::stillThere(GroupItem& root, const Pressed& pressed) const {
    const Item* item = Item::of(pressed.node);
    if (!item) return false;
    const QPointF spot = item->toContent().map(toQt(pressed.spot));
    const Size screen = root.stage().size();
    if (!QRectF(0, 0, screen.width, screen.height).contains(spot)) return false;
    for (const Node& node : hitsAt(root, toPoint(spot))) {
        if (node == pressed.node) return true;
        // Something that came over the press since.
        if (listensToTaps(node) && !wasPressed(node)) return false;
    }
    return false;
}

bool Finger::wasPressed(const Node& node) const {
    return std::ranges::any_of(pressed_, [&](const Pressed& pressed) { return pressed.node == node; });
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

/*
 * Forwards the calls on a scroll view handle to the item behind it. A handle does not keep its
 * item in being, so each call looks the item up first, and the setters do nothing when there is
 * none. Changes to the scroll size or the covered strip leave the content where it is, and take
 * effect when the ends are next worked out.
 */
#include "platform/controls/scroll_view.h"

#include <algorithm>

#include "platform/controls/detail/scroll_item.h"
#include "platform/scene/detail/stage.h"

namespace moon {

using namespace detail;

ScrollView ScrollView::create(const Group& parent, const ScrollViewOptions& options) {
    const auto view = placed<ScrollView>(createItem<ScrollItem>(parent, options), options);
    view.setSize(options.width, options.height);
    return view;
}

Point ScrollView::contentPosition() const {
    return toPoint(read<ScrollItem>(*this, &ScrollItem::position));
}

void ScrollView::scrollTo(const ScrollTarget& target) const {
    if (auto* item = itemOf<ScrollItem>(*this)) item->scrollTo(target);
}

Subscription ScrollView::onScroll(std::function<void()> listener) const {
    auto* item = itemOf<ScrollItem>(*this);
    // An empty function is turned away here, since calling it in a later frame would throw.
    if (!item || !listener) return {};
    return item->scrollListeners.observe({}, [listener = std::move(listener)](auto) { listener(); });
}

Point ScrollView::clamped(Point contentPosition) const {
    const QPointF end = read<ScrollItem>(*this, &ScrollItem::end);
    // An end of -300 turns -350 into -300 and 20 into 0.
    return {within(contentPosition.x, end.x(), 0, 0), within(contentPosition.y, end.y(), 0, 0)};
}

Size ScrollView::scrollSize() const {
    return read<ScrollItem>(*this, [](ScrollItem& item) {
        return Size{item.scrollSize().width(), item.scrollSize().height()};
    });
}

void ScrollView::setScrollWidth(double width) const {
    if (auto* item = itemOf<ScrollItem>(*this)) item->scrollWidth = toLength(width, scrollSize().width);
}

void ScrollView::setScrollHeight(double height) const {
    if (auto* item = itemOf<ScrollItem>(*this)) item->scrollHeight = toLength(height, scrollSize().height);
}

void ScrollView::setCoveredBottom(double height) const {
    // Zero comes first on purpose: a height that is not a number fails the comparison, and zero is
    // kept.
    if (auto* item = itemOf<ScrollItem>(*this)) item->coveredBottom = std::max(0.0, height);
}

ScrollAxes ScrollView::axes() const {
    return read<ScrollItem>(*this, &ScrollItem::axes);
}

bool ScrollView::locked() const {
    return read<ScrollItem>(*this, &ScrollItem::locked);
}

void ScrollView::setLocked(bool locked) const {
    if (auto* item = itemOf<ScrollItem>(*this)) item->locked = locked;
}

void ScrollView::takeFocus(const TouchEvent& event) const {
    auto* item = itemOf<ScrollItem>(*this);
    if (!item) return;
    // The touch began on a child, which could otherwise still be tapped, and `grab` itself forgoes
    // the tap only after a fast fling.
    item->stage().finger.forgoTap();
    item->grab({event.x, event.y});
}

}  // namespace moon

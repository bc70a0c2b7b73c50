/*
 * Setters bring the wanted value into range, return early if nothing changes, and report the rest
 * through `restyled` or `reshaped`. Both mark the snapshots that show the item as stale and ask
 * the stage for a new frame. `reshaped` first drops the cached geometry, which `mapped` rebuilds
 * when next asked.
 */
#include "platform/scene/detail/item.h"

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/stage.h"

namespace moon::detail {

Item::Item(Stage& stage, NodeKind kind)
    : stage_(stage), kind_(kind), id_(stage.newId()), self_(this, [](Item*) {}) {}

Node Item::handle() const {
    Node node;
    node.item_ = self_;
    node.id_ = id_;
    return node;
}

void Item::setPlacement(const Placement& wanted) {
    const Placement& old = placement_;
    const Placement sane{
        .x = toCoordinate(wanted.x, old.x),
        .y = toCoordinate(wanted.y, old.y),
        .xScale = toCoordinate(wanted.xScale, old.xScale),
        .yScale = toCoordinate(wanted.yScale, old.yScale),
        .rotation = toCoordinate(wanted.rotation, old.rotation),
        .anchor = {toShare(wanted.anchor.x, old.anchor.x), toShare(wanted.anchor.y, old.anchor.y)},
    };
    if (sane == old) return;
    placement_ = sane;
    reshaped();
}

void Item::setAlpha(double alpha) {
    alpha = toShare(alpha, alpha_);
    if (alpha == alpha_) return;
    // Told before and after, because a change counts only while the item is shown.
    restyled();
    alpha_ = alpha;
    restyled();
}

void Item::setVisible(bool visible) {
    if (visible == visible_) return;
    restyled();
    visible_ = visible;
    restyled();
}

bool Item::shown() const {
    return drawn() && (!parent_ || parent_->shown());
}

void Item::resize(double width, double height) {
    const QSizeF size(toLength(width, size_.width()), toLength(height, size_.height()));
    if (size == size_) return;
    size_ = size;
    reshaped();
}

// Qt applies the left factor first, so a point passes through the item, then the parent's offset
// for children, then the parent itself.
QTransform Item::toContent() const {
    if (!parent_) return toParent();
    return toParent() * parent_->fromChildren() * parent_->toContent();
}

// Overlapping motions keep the largest peak: 2 and then 1.5 stays 2. Once all have ended, the next
// one starts afresh.
void Item::beginMotion(double peakScale) {
    peakScale_ = motions_++ > 0 ? std::max(peakScale_, peakScale) : peakScale;
}

void Item::endMotion() {
    if (--motions_ == 0) restyled();
}

// The walk stops at the first item that is not drawn: snapshots further out do not show it, and no
// frame is needed.
void Item::restyled() {
    const Item* item = this;
    for (; item->drawn() && item->parent_; item = item->parent_) item->parent_->snapshot.stale = true;
    if (item->drawn()) stage_.invalidate();
}

void Item::reshaped() {
    mapped_.reset();
    // Unlike `restyled`, this goes on past hidden groups, whose extents must be right when they
    // reappear.
    for (GroupItem* group = parent_; group; group = group->parent_) group->forgetExtent();
    restyled();
}

const Item::Mapped& Item::mapped() const {
    if (mapped_) return *mapped_;
    const QRectF own = box();
    QTransform transform = QTransform::fromTranslate(placement_.x, placement_.y);
    transform.rotate(placement_.rotation).scale(placement_.xScale, placement_.yScale);
    // Written last, so applied first. A centred box 100 wide has its left at -50, so an anchor of
    // 0 shifts it by 50 and its left edge lands on `x`.
    if (anchored()) {
        transform.translate(-own.left() - placement_.anchor.x * own.width(),
                            -own.top() - placement_.anchor.y * own.height());
    }
    return mapped_.emplace(
        Mapped{transform, finite(transform.mapRect(own)), finite(transform.mapRect(ink()))});
}

}  // namespace moon::detail

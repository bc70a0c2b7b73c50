#include "authoring/navigator/page_strip.h"

#include <algorithm>
#include <cmath>

#include "authoring/navigator/light_button.h"
#include "core/main.h"
#include "engine/open_book.h"
#include "script/numbers.h"

namespace moon {
namespace {

/// Squares kept beyond each edge: a finger moves the strip a frame before it hears of that.
constexpr int kSpareSquares = 3;

}  // namespace

PageStrip::PageStrip(Main& m, const Group& parent, PageStripOptions options)
    : m(m),
      options_(std::move(options)),
      pageCount_(m.book.pages().count()),
      view_(ScrollView::create(parent, {.x = options_.x,
                                        .y = options_.y,
                                        .width = options_.width,
                                        .height = options_.slot,
                                        .axes = ScrollAxes::Horizontal})) {
    view_.setScrollWidth(pageCount_ * options_.slot);
    view_.onScroll([this] { drawSquaresInView(); });
}

void PageStrip::bringTo(PageId page, double distance) {
    // Near either end of the book the square stops short of that place, or the strip would open on
    // an empty stretch and leap back to its end at the first touch.
    view_.scrollTo({.x = view_.clamped({.x = distance - centerOf(page)}).x});
    drawSquaresInView();
}

double PageStrip::share() const {
    return travel() > 0 ? -view_.contentPosition().x / travel() : 0;
}

void PageStrip::scrollToShare(double share, Milliseconds time) {
    view_.scrollTo({.x = -share * travel(), .time = time});
    drawSquaresInView();
}

double PageStrip::travel() const {
    return std::max(0.0, view_.scrollSize().width - view_.width());
}

PageId PageStrip::pageAt(double distance) const {
    return clampedInt(std::floor((distance - view_.contentPosition().x) / options_.slot) + 1);
}

void PageStrip::drawSquaresInView() {
    const PageId first = std::max(kFirstPage, pageAt(0) - kSpareSquares);
    const PageId last = std::min(pageCount_, pageAt(view_.width()) + kSpareSquares);
    std::erase_if(squares_, [&](const auto& square) {
        const bool outOfView = square.first < first || square.first > last;
        if (outOfView) square.second.remove();
        return outOfView;
    });
    for (PageId page = first; page <= last; ++page) {
        if (!squares_.contains(page)) squares_.emplace(page, drawSquare(page));
    }
}

Group PageStrip::drawSquare(PageId page) const {
    return drawLightButton(m, view_,
                           {.label = std::to_string(page),
                            .x = centerOf(page),
                            .y = options_.slot / 2,
                            .width = options_.squareSide,
                            .height = options_.squareSide,
                            .onTap = [onPick = options_.onPick, page] { onPick(page); }});
}

}  // namespace moon

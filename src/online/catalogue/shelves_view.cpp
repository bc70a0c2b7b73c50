/*
 * Lays the shelves out in one column and moves it by finger, wheel or slide. show places the
 * strips and hooks up the input; a timer then adds tiles until each strip is complete and stops.
 * Every scroll and every timer step passes through drawNearTiles, which draws tiles near the
 * screen and frees distant ones. Two nested groups keep movements apart: the outer one makes room
 * for a toast, the inner one scrolls.
 */
#include "online/catalogue/shelves_view.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/main.h"
#include "core/ui/display_utilities.h"
#include "economy/cards/cards_game.h"
#include "economy/notices.h"
#include "online/catalogue/quick_books.h"
#include "shell/background.h"

namespace moon {
namespace {

/// A carousel starts with a few tiles and gains one at every step, so no shelf holds up the screen.
constexpr std::size_t kFirstTiles = 3;
// Counted from the making of the view. As the first three tiles are there from the start, the
// fourth falls due at 1500 + 4 * 500 = 3500 ms.
constexpr Milliseconds kGrowthDelay = 1500ms;
constexpr Milliseconds kStep = 500ms;

/// In screens from the middle. The gap keeps a tile at the edge from being drawn and freed in turn.
constexpr double kDrawWithin = 1;
// Must stay above kDrawWithin: a tile between the two limits is left as it is.
constexpr double kFreeBeyond = 3;

/// In hundredths of the screen's height: how far the wheel pulls the column down to show all bars.
constexpr double kAboveBars = 27;
// Both the place where slideUp ends and the least distance that even a short list can be scrolled
// up.
constexpr double kBarsOutOfView = -15;

/// As long as the toast's band takes to fade in.
constexpr Milliseconds kRoomTime = 300ms;

}  // namespace

// The order of the members matters here: roomUnder already reads m, and the column is created
// inside the finished room. Starting from the present toast band puts the column in the right
// place even when a toast is showing before the screen opens.
ShelvesView::ShelvesView(Main& m, const Group& screen, TileMode mode)
    : m(m),
      mode_(mode),
      screen_(screen),
      backdrop_(Rect::create(screen, {.width = m.screen.real_sw,
                                      .height = m.screen.sh,
                                      .anchor = anchor::kTopLeft,
                                      .fill = kTransparent})),
      room_(Group::create(screen, {.y = roomUnder(m.notices.toastBand())})),
      column_(Group::create(room_)),
      shownAt_(m.clock.elapsed()) {}

// Needs the view to be owned by a shared_ptr already, as shared_from_this fails without one; this
// is why the work is not done in the constructor.
void ShelvesView::show(std::vector<Shelf> shelves) {
    double y = 0;
    for (Shelf& shelf : shelves) {
        y += shelfPitch(shelf.key) * m.screen.shx;
        addShelf(std::move(shelf), y);
    }
    // A strip is 45 units high and centred 5 below its y, so it ends at y + 5 + 22.5. Two rows of
    // "my" stand at 36 and 72, which puts the bottom at 99.5.
    bottom_ = y + 27.5 * m.screen.shx;

    const auto self = shared_from_this();
    followFinger(backdrop_);
    screen_.onWheel([self](const WheelEvent& turn) {
        self->scrollBy(-turn.scrollY, kAboveBars * self->m.screen.shx);
        return false;
    });
    // The listener holds the view weakly, so waiting for toasts does not keep it alive; the wheel
    // and touch handlers hold it strongly.
    m.notices.onToastBand(screen_, [weak = std::weak_ptr(self)](const ToastBand& toast) {
        if (const auto view = weak.lock()) view->makeRoomFor(toast);
    });
    keepGrowing();
}

double ShelvesView::roomUnder(const ToastBand& toast) const {
    // In landscape the column stands left of the toast, which lies in the middle of the screen.
    const bool overColumn = !toast.area.empty() && toast.area.center().x < m.screen.sw;
    return overColumn ? toast.area.bottom : 0;
}

void ShelvesView::makeRoomFor(const ToastBand& toast) const {
    m.transitions.to(room_, {.time = kRoomTime, .y = roomUnder(toast), .easing = Easing::InOutQuad});
}

void ShelvesView::addShelf(Shelf shelf, double y) {
    const ScreenMetrics& screen = m.screen;
    const auto view = ScrollView::create(column_, {.x = screen.real_sw / 2,
                                                   .y = y + 5 * screen.shx,
                                                   .width = screen.real_sw,
                                                   .height = 45 * screen.shx,
                                                   .axes = ScrollAxes::Horizontal});
    followFinger(view);
    // Keeps the strip's index, not a reference, because strips_ may move its elements as more
    // shelves are added. The index is taken before the strip is appended and so is its own.
    view.onScroll([this, index = strips_.size()] { drawNearTiles(strips_[index]); });
    // The title has to be drawn before the shelf is moved into its strip.
    if (shelf.titled) drawTitle(shelf, y);
    Strip& strip = strips_.emplace_back(Strip{std::move(shelf), view});
    if (strip.shelf.kind == Shelf::Kind::Cards) drawCards(strip);
    grow(strip);
}

void ShelvesView::drawTitle(const Shelf& shelf, double y) const {
    const ScreenMetrics& screen = m.screen;
    const auto slideIn = [&](std::string text, double textY, double fontShare) {
        const Text title = Text::create(column_, {.text = std::move(text),
                                                  .x = screen.sw / 2,
                                                  .y = textY,
                                                  .fontSize = fontShare * screen.defaultFontSize,
                                                  .align = Align::Center});
        fitWidth(title, 0.96 * screen.sw);
        // The title enters from beyond the right edge, at 1.5 screen widths, and comes to rest in
        // the middle.
        m.transitions.from(title, {.time = 700ms, .x = 1.5 * screen.sw, .easing = Easing::InOutQuad});
    };
    double titleY = y - 17 * screen.shx;
    if (shelf.kind == Shelf::Kind::Empty) titleY += 0.35 * screen.sm;
    // This shelf has a second, smaller line at y - 15.25, so its title moves up from y - 17 to y -
    // 18 to make room.
    if (shelf.key == shelf_key::favoriteAuthors) {
        titleY -= screen.shx;
        slideIn(m.Rus("(Квесты от авторов, которым вы поставили лайк)"), y - 15.25 * screen.shx, 0.65);
    }
    // A key without a title is shown as it stands.
    const auto title = shelfTitle(shelf.key);
    slideIn(title ? m.Rus(*title) : shelf.key, titleY, 1);
}

void ShelvesView::drawCards(const Strip& strip) const {
    const ScreenMetrics& screen = m.screen;
    const std::vector<Card> cards = m.cardsGame.getMyCardsData();
    const Size size{35 * screen.swx, 27 * screen.shx};
    // The row knows only its first position, so the bound is checked for each place: with five
    // cards, the row that begins at 4 draws one. The two places are centred at 26.25 and 68.75
    // hundredths of the width.
    for (std::size_t place = 0; place < 2 && strip.shelf.firstCard + place < cards.size(); ++place) {
        const Card& card = cards[strip.shelf.firstCard + place];
        // Under the title, which stands at the strip's top.
        const Group frame =
            Group::create(strip.view, {.x = (5 + 42.5 * (static_cast<double>(place) + 0.5)) * screen.swx,
                                       .y = size.height / 2 + 3.5 * screen.shx});
        // Width and height are scaled separately, so the card fills its place whatever the shape
        // of the screen.
        frame.setScale(size.width / Card::kSize.width, size.height / Card::kSize.height);
        m.cardsGame.drawCard(frame, card.bookId, card.generation);
    }
}

void ShelvesView::grow(Strip& strip) const {
    const auto steps =
        static_cast<std::size_t>(std::max(m.clock.elapsed() - shownAt_ - kGrowthDelay, 0ms) / kStep);
    // Never more than the shelf has, so rows of cards and the empty notice get no tiles and count
    // as complete at once.
    const std::size_t due = std::min(std::max(kFirstTiles, steps), strip.shelf.entries.size());
    // Goes on from the tiles already there. The number due follows the clock, so a late timer
    // makes up for all missed steps in one call.
    for (std::size_t next = strip.tiles.size(); next < due; ++next) {
        const CatalogueEntry& entry = strip.shelf.entries[next];
        // A book is offered only once its tile is made, so those that the strip has not reached
        // yet are not in the quick list.
        m.quickBooks.offer(entry);
        strip.tiles.push_back(BookTile::create(m, strip.view, static_cast<double>(next + 1), entry, mode_));
    }
}

void ShelvesView::keepGrowing() {
    // Bound to the screen's group and set anew after each step until no strip lacks a tile.
    m.timers.after(kStep, screen_, [this] {
        bool complete = true;
        for (Strip& strip : strips_) {
            grow(strip);
            drawNearTiles(strip);
            complete = complete && strip.tiles.size() == strip.shelf.entries.size();
        }
        if (!complete) keepGrowing();
    });
}

void ShelvesView::drawNearTiles(const Strip& strip) const {
    const ScreenMetrics& screen = m.screen;
    const double dy = std::abs(room_.y() + column_.y() + strip.view.y() - screen.centerY) / screen.sh;
    const double scrolled = strip.view.contentPosition().x;
    for (const auto& tile : strip.tiles) {
        // The larger of the two distances decides. A tile half a screen below the middle but two
        // screens to the right counts as 2, and is neither drawn nor freed.
        const double distance =
            std::max(dy, std::abs(scrolled + tile->x() - screen.centerX) / screen.real_sw);
        if (distance < kDrawWithin) tile->drawMe();
        if (distance > kFreeBeyond) tile->unDrawMe();
    }
}

void ShelvesView::slideUp() {
    // Once the reader has scrolled, the column stays where it was put.
    if (moved_) return;
    m.transitions.to(column_, {.time = 300ms,
                               .y = kBarsOutOfView * m.screen.shx,
                               .easing = Easing::InOutQuad,
                               .onUpdate = [self = shared_from_this()](double) { self->moveBackground(); }});
}

void ShelvesView::followFinger(const Node& node) {
    node.onTouch([self = shared_from_this()](const TouchEvent& touch) {
        // The last position is replaced at every event, the first touch included, so the first
        // move is measured from where the finger came down and the column does not jump.
        const double step = touch.y - std::exchange(self->lastTouchY_, touch.y);
        // Judged by the whole way since the touch began, so a mainly sideways drag leaves the
        // column still while a carousel moves.
        const bool vertical = std::abs(touch.y - touch.yStart) > std::abs(touch.x - touch.xStart);
        if (touch.phase == TouchPhase::Began && touch.target == self->backdrop_)
            touch.target.takeTouchFocus();
        // A drag cannot pull the column below 0, unless the wheel has already brought it lower;
        // then its present place is the limit.
        if (touch.phase == TouchPhase::Moved && vertical)
            self->scrollBy(step, std::max(self->column_.y(), 0.0));
        return false;
    });
}

void ShelvesView::scrollBy(double distance, double highest) {
    // The shelves' bottom may rise to the foot of the screen. With a bottom at 207.5 units of a
    // 100-unit screen the limit is -107.5; a bottom at 99.5 would give 0.5, so -15 applies. This
    // also keeps the lower limit under the upper one, as clamp requires.
    const double lowest = std::min(m.screen.sh - bottom_, kBarsOutOfView * m.screen.shx);
    moved_ = true;
    // Ends a running slideUp, which would otherwise go on setting the same position.
    m.transitions.cancel(column_);
    column_.setY(std::clamp(column_.y() + distance, lowest, highest));
    moveBackground();
    for (const Strip& strip : strips_) drawNearTiles(strip);
}

void ShelvesView::moveBackground() const {
    // It ends three screens below the first.
    if (screen_.shown()) m.background.black().setY(std::clamp(column_.y() / 2, -3 * m.screen.sh, 0.0));
}

}  // namespace moon

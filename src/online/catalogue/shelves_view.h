#pragma once

#include <memory>
#include <vector>

#include "economy/notices.h"
#include "online/catalogue/book_tile.h"
#include "online/catalogue/shelves.h"
#include "platform/controls/scroll_view.h"

namespace moon {

/// The column of shelves of one catalogue screen, which a drag or the wheel moves up and down. Only
/// the tiles near the screen are drawn, and once all are in place nothing runs until something moves.
/// While a toast shows at the top of the screen, the whole column stands below it. It lives as long as
/// the group that it draws into.
class ShelvesView : public std::enable_shared_from_this<ShelvesView> {
public:
    ShelvesView(Main& m, const Group& screen, TileMode mode);

    /// Scrolls with the shelves. The room above its origin is for the bars.
    const Group& column() const { return column_; }

    void show(std::vector<Shelf> shelves);

    /// Moves the bars out of view, unless the reader has moved the shelves already.
    void slideUp();

private:
    struct Strip {
        Shelf shelf;
        ScrollView view;
        std::vector<std::shared_ptr<BookTile>> tiles;
    };

    void addShelf(Shelf shelf, double y);
    void drawTitle(const Shelf& shelf, double y) const;
    void drawCards(const Strip& strip) const;
    void grow(Strip& strip) const;
    void keepGrowing();
    void drawNearTiles(const Strip& strip) const;

    double roomUnder(const ToastBand& toast) const;
    void makeRoomFor(const ToastBand& toast) const;
    void followFinger(const Node& node);
    void scrollBy(double distance, double highest);
    void moveBackground() const;

    Main& m;
    TileMode mode_;
    Group screen_;
    Node backdrop_;
    /// Moves the column down, out from under a toast.
    Group room_;
    Group column_;
    std::vector<Strip> strips_;
    Milliseconds shownAt_;
    double bottom_ = 0;
    double lastTouchY_ = 0;
    bool moved_ = false;
};

}  // namespace moon

#pragma once

#include <functional>
#include <map>

#include "engine/page_ref.h"
#include "platform/controls/scroll_view.h"

namespace moon {

struct Main;

struct PageStripOptions {
    double x = 0;
    double y = 0;
    double width = 0;
    /// The room that one page takes, and the strip's height.
    double slot = 0;
    double squareSide = 0;
    std::function<void(PageId)> onPick;
};

/// A row of numbered squares, one for each page of the open book, that scrolls sideways. Only the
/// squares in and near view exist, so a long book costs no more than a short one. It must outlive its
/// `view()`.
class PageStrip {
public:
    PageStrip(Main& m, const Group& parent, PageStripOptions options);
    PageStrip(const PageStrip&) = delete;
    PageStrip& operator=(const PageStrip&) = delete;

    const ScrollView& view() const { return view_; }

    /// Scrolls until the page's square stands that far from the strip's left edge, as near as the
    /// strip's ends allow.
    void bringTo(PageId page, double distance);
    /// How far the strip is scrolled, from 0 to 1.
    double share() const;
    void scrollToShare(double share, Milliseconds time);

    /// The number of the slot under the middle of the strip, which may lie beyond the book's ends.
    PageId pageInMiddle() const { return pageAt(view_.width() / 2); }

private:
    double travel() const;
    double centerOf(PageId page) const { return (page - 0.5) * options_.slot; }
    PageId pageAt(double distance) const;
    void drawSquaresInView();
    Group drawSquare(PageId page) const;

    Main& m;
    PageStripOptions options_;
    int pageCount_;
    ScrollView view_;
    std::map<PageId, Group> squares_;
};

}  // namespace moon

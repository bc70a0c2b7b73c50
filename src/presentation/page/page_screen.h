#pragma once

#include <memory>
#include <optional>

#include "core/ui/relayout.h"
#include "presentation/page/page_view.h"

namespace moon {

struct Main;

/// Draws a page into the group that the pipeline has made for it.
class PageScreen final : public Keeper {
public:
    explicit PageScreen(Main& m);

    /// The page on show is drawn again without its calculations.
    void keep() override;
    void bringBack() override;

    /// Draws the page on show again without its calculations. The boxes, editors and navigator open
    /// on it open again over the new draw, with what was typed into them, and the part of its text
    /// that was on show stays on show, however the new draw's length differs.
    void redrawPage(Arrival kind);

    /// Begins a new view, with its panel.
    void drawPodlojka(const Group& group);

    /// Draws all the rest. False, with nothing drawn, when the draw had already ended.
    bool drawPageFunc(const PageDrawArgs& args);

    /// The page drawn last. Its handles are gone once it has left, and before the first page.
    const PageView& view() const { return *view_; }

private:
    /// The page on show, as it was asked for, without its calculations.
    ShowPageOptions drawnAgain(Arrival kind) const;
    void keepWhatIsOpen();
    void offerToScripts();
    void drawControlsAndAnswers(const std::shared_ptr<PageView>& view);
    /// Scrolls a page that comes in instantly to where the old draw was, within the new one's ends.
    void restoreScroll(const PageView& view, Point scroll, std::optional<double> readShare) const;

    /// How far down a page drawn again had been scrolled, as a share of all that it held.
    struct ReadShare {
        PageId page;
        double share;
    };

    Main& m;
    std::shared_ptr<PageView> view_ = std::make_shared<PageView>();
    std::optional<ReadShare> readShare_;
    bool onShow_ = false;
};

}  // namespace moon

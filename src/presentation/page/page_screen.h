#pragma once

#include <memory>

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
    /// on it open again over the new draw, with what was typed into them.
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

    Main& m;
    std::shared_ptr<PageView> view_ = std::make_shared<PageView>();
    bool onShow_ = false;
};

}  // namespace moon

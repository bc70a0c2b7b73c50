#pragma once

#include <optional>

#include "core/ui/interface_kit.h"
#include "core/ui/relayout.h"
#include "shell/menus/drawer/glide.h"
#include "shell/menus/drawer/panel.h"

namespace moon {

/// A menu that slides in over the page from one edge of the screen, on request or after a finger.
///
/// Its rows change at every page, and it is seldom opened. So it keeps them as data, and draws the
/// panel only when that is about to be seen. Only one of the two drawers is out at a time.
class Drawer : public Keeper {
public:
    enum class State { Hidden, Opening, Shown, Sliding, Closing };

    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    State state() const { return state_; }

    /// Replaces the rows. A menu that is out closes, and keeps its old look until it has.
    void setRows(MenuRows rows);

    /// Does nothing to a menu that has never been given rows.
    void show();
    void hide();
    /// Slides the circle button off the screen, until the menu next closes.
    void hideCircleButton();
    /// Where the circle button of the present rows rests on the screen. Nothing when they have none.
    std::optional<Bounds> circleButtonBounds() const;

    /// A menu that is out is drawn anew and stays out, with the rows of the page drawn meanwhile,
    /// unless it showed rows of its own choosing: see `keepList`.
    void keep() override;
    void bringBack() override;

protected:
    Drawer(Main& m, MenuSide side);
    virtual ~Drawer() = default;

    Main& m;

private:
    /// For a menu that is out as the relayout begins: notes the list that it shows.
    virtual void keepList() {}
    /// Before a kept menu comes back: fills it again with the list that `keepList` noted, in place of
    /// what the screen drawn anew beneath it has applied.
    virtual void restoreList() {}

    /// Whether a swipe from the edge may open the menu now.
    virtual bool canSwipe() const = 0;

    Drawer& other() const;
    /// The last row that asks for a circle button, since only one shows.
    const MenuRow* circleRow() const;

    // drawer.cpp: the display objects and their movement.
    void draw();
    void drawListenerLayer();
    void bringOut(State state);
    void slideOpen(const Glide& glide, const Glide& dimming);
    /// Lends the back key to the menu until it starts to close.
    void takeTheKey();
    void moveToX(double x);
    void movePanel(const Glide& glide, double depth) const;
    void dim(const Glide& glide, double alpha) const;
    void shiftPage(const Glide& glide, double distance) const;
    void moveCircleButton(const Glide& glide, double distance) const;
    void fadeCircleButton(const Glide& glide, double alpha) const;
    void slideShut(const Glide& panelGlide, const Glide& buttonGlide);
    void settle(State state);

    // drawer_input.cpp: the finger on the screen's edge and on the rows.
    bool blackFieldEventListener(const TouchEvent& touch);
    bool startsSlide(const TouchEvent& touch) const;
    bool slideOpens(double x) const;
    void bindRow(const MenuRow& row, const RowView& view);
    void tapRow(const RowView& view, const Callback& listener);

    const DrawerGeometry geometry_;
    MenuRows list_;
    State state_ = State::Hidden;
    bool keptOut_ = false;

    Group group_;
    /// Holds the panel, and is hidden with the menu.
    Group panelGroup_;
    MenuPanel panel_;
    /// The circle button is moved by itself and faded by its holder, so that neither ends the other.
    Group circleHolder_;
    Node circleButton_;
    double circleHomeX_ = 0;
    Rect listenerLayer_;

    double slideStartX_ = 0;
    /// The row that ran last; its next tap is taken for the second half of a double tap.
    Node lastMenuClick_;
    Timer longTapTimer_;
    Timer arrival_;
    Timer pendingDraw_;
    /// From the opening until the menu starts to close: the back key's while it lasts.
    Lifetime whileOut_;
    Lifetime lifetime_;
    /// From the opening until the menu starts to close: the inputs beneath would float over it.
    InputCover inputCover_;
};

}  // namespace moon

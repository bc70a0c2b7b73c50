#pragma once

#include <functional>
#include <string>

#include "core/ui/interface_kit.h"
#include "core/ui/relayout.h"
#include "platform/scene/fill.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// A window that fades in over the whole screen and keeps all input from what lies behind it.
/// Text inputs, which would float above it, are hidden meanwhile.
class CoverWindow final : public Keeper {
public:
    using Drawing = std::function<void(const Group& content)>;

    /// For the whole run.
    CoverWindow(Main& m, int layer, Color background);

    /// `draw` is called now, and again on an emptied group after each relayout, over whatever the
    /// relayout has drawn beneath. Does nothing while the window is open.
    void open(Drawing draw);

    /// Fades the window out and calls `then` once it is gone. Does nothing while it is closing.
    void close(Callback then = {});

    /// True until it has faded out.
    bool isOpen() const { return static_cast<bool>(root_); }
    Owner owner() const { return root_; }

    /// Stacks a grey button on those at the bottom. Its height is a share of the screen's.
    void addButton(std::string text, Callback action, double heightShare = 0.075);

    /// Centres the node on the screen's width, and puts it into the room above the buttons.
    void placeAboveButtons(const Node& node) const;

    void keep() override;
    void bringBack() override;

private:
    void redraw();

    Main& m;
    int layer_;
    Color background_;
    Drawing draw_;
    Group root_;
    Group content_;
    /// Where the bottom of the next button goes.
    double buttonsTop_ = 0;
    bool closing_ = false;
    bool onShow_ = false;
    InputCover inputCover_;
};

}  // namespace moon

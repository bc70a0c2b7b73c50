#pragma once

#include <functional>
#include <string>

#include "economy/overlays.h"
#include "platform/listeners.h"

namespace moon {

struct Main;

/// A forced toast also shows in the single-book edition, and with notifications switched off. So
/// does any toast that is asked for while a script runs.
enum class Toast { Ordinary, Forced };

struct RewardPopup {
    std::string name;
    std::string quantity = "1";
    /// A picture of the bundle.
    std::string imageFileName;
    /// A third line.
    std::string postfix;
};

/// Where the toast on show lies on the screen; empty when none shows.
struct ToastBand {
    Bounds area;
};

/// The toast and the reward pop-up, which tell the reader what happened and ask nothing. Callers
/// translate. Scripts reach the toast as `message`.
class Notices final : public Keeper {
public:
    explicit Notices(Main& m);

    /// A dark band at the top of the screen, until the text has been read or is tapped.
    void animate_new_announce(std::string text, Toast kind = Toast::Ordinary);
    /// Announces a reply to one of the reader's comments. Needs both texts.
    void animate_new_comment_small(const std::string& bookName, const std::string& text);
    /// "Вы получили:" over the whole screen. Needs the name and the picture.
    void animateSomeObject(const RewardPopup& reward);

    /// For a screen whose top must stay readable: it hears of every toast as it comes and once it
    /// has gone. Ends with its owner.
    Subscription onToastBand(Owner owner, std::function<void(const ToastBand&)> listener);
    ToastBand toastBand() const;

    Overlays overlays;

    /// Once the overlays have come back after a turn, the screens hear where the toast lies now.
    void keep() override {}
    void bringBack() override;

private:
    bool suppresses(Toast kind) const;
    void drawToast(const std::string& text);
    void toastGone();

    Main& m;
    Listeners<ToastBand> bandListeners_;
    Node band_;
};

}  // namespace moon

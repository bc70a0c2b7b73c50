/*
 * Shows toasts and reward pop-ups through the shared overlays, so that they wait for whatever is
 * already on show. A toast passes the suppression test, then the queue, and only then is its text
 * shaped and drawn. The band node is the shared state: it is set while a toast shows, and
 * listeners are told whenever it comes, moves or goes.
 */
#include "economy/notices.h"

#include <algorithm>

#include "core/edition.h"
#include "core/ls.h"
#include "core/main.h"
#include "core/profile.h"
#include "core/screen_metrics.h"
#include "core/translator.h"
#include "core/ui/interface_kit.h"
#include "engine/sandbox/sandbox.h"
#include "platform/scene/transitions.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr Milliseconds kBandFadeTime = 300ms;
constexpr Milliseconds kRewardStay = 2200ms;
// The landing factor of 0.45 in Overlays takes this to 1.125 times the picture's own size.
constexpr double kRewardStartScale = 2.5;

// Forty characters stay for 500 + 40 * 42.5 = 2200 ms. The length is taken in UTF-8 characters,
// since in bytes Cyrillic text would count double.
Milliseconds timeToRead(std::string_view text) {
    return 500ms + toMilliseconds(42.5 * utf8::length(text));
}

}  // namespace

Notices::Notices(Main& m) : overlays(m), m(m) {
    const Value message = m.lua.function([this](const Args& args) {
        // A script may pass nil, which is shown as empty text; anything else is cut to the byte
        // limit before it can be queued.
        const std::string text = args[0].isNil() ? "" : args[0].textForm();
        animate_new_announce(std::string(utf8::cut(text, Text::kMaxShownBytes)), Toast::Forced);
    });
    m.sandbox.definePerRun("message", [message] { return message; });
    // After the overlays, which registered as they were made.
    m.relayout.add(*this, Depth::Window);
}

void Notices::animate_new_announce(std::string text, Toast kind) {
    if (suppresses(kind)) return;
    // Postponed with the text still untouched. Were it shaped first, each retry would turn the
    // added newline into a space and add another.
    if (overlays.postpone([this, text, kind] { animate_new_announce(text, kind); })) return;

    std::ranges::replace(text, '\n', ' ');
    if (m.profile.lowerAnnounces()) text.insert(0, "\n");
    if (!text.empty()) drawToast(text);
}

// Judged anew at each retry, so a waiting toast follows the settings and the script state of that
// moment.
bool Notices::suppresses(Toast kind) const {
    if (kind == Toast::Forced || m.sandbox.running()) return false;
    return m.edition.SINGLE_BOOK_MODE || m.profile.offComments();
}

void Notices::drawToast(const std::string& text) {
    const ScreenMetrics& screen = m.screen;
    // The group's origin is the point from which the toast swells as it leaves. The children
    // subtract origin.y to start from the top of the layer.
    const Point origin{screen.centerX, 5 * screen.shx};
    const Group toast = overlays.begin(m.zr_interface.layer(InterfaceKit::kTopLayer), origin);

    // Made before the band, whose height is that of the text plus 2 shx above and 2 below; the
    // band is therefore sent to the back afterwards.
    const Text words = Text::create(toast, {.text = text,
                                            .y = 2 * screen.shx - origin.y,
                                            .width = 95 * screen.swx,
                                            .anchor = anchor::kTop,
                                            .fontSize = 0.75 * screen.defaultFontSize});
    const Rect band = Rect::create(toast, {.y = -origin.y,
                                           .width = screen.sw,
                                           .height = words.height() + 4 * screen.shx,
                                           .anchor = anchor::kTop,
                                           .fill = kBlack,
                                           .alpha = 0});
    band.toBack();
    band.swallowInput();
    // A tap skips the fade but must still report the toast as gone, or screens would keep its
    // space reserved.
    band.onTap([this, toast] {
        toast.remove();
        toastGone();
    });

    m.transitions.to(band, {.time = kBandFadeTime, .alpha = 0.75});
    m.timers.after(timeToRead(text), toast,
                   [this, toast] { overlays.dismiss(toast, [this] { toastGone(); }); });
    // Set before sending, because toastBand() reads it.
    band_ = band;
    bandListeners_.send(toastBand());
}

void Notices::toastGone() {
    band_ = {};
    bandListeners_.send({});
}

Subscription Notices::onToastBand(Owner owner, std::function<void(const ToastBand&)> listener) {
    return bandListeners_.observe(std::move(owner), std::move(listener));
}

// The overlays have rescaled the toast by now, so the bounds are measured again.
void Notices::bringBack() {
    if (band_) bandListeners_.send(toastBand());
}

ToastBand Notices::toastBand() const {
    if (!band_) return {};
    return {.area = band_.contentBounds()};
}

void Notices::animate_new_comment_small(const std::string& bookName, const std::string& text) {
    if (bookName.empty() || text.empty()) return;
    animate_new_announce(m.Rus(ls::new_reply_to_book) + bookName + ": " + text);
}

void Notices::animateSomeObject(const RewardPopup& reward) {
    if (reward.name.empty() || reward.imageFileName.empty()) return;
    // Keeps the file name by value, as the pop-up may be drawn long after this call returns.
    const auto drawPicture = [this, file = reward.imageFileName](const Group& parent) {
        const Image picture = m.zr_interface.newImage(parent, file);
        picture.setScale(kRewardStartScale);
        return picture;
    };
    overlays.present({.lines = {{m.Rus("Вы получили:"), 0.15},
                                {reward.name + " x " + reward.quantity, 0.7},
                                {reward.postfix, 0.85}},
                      .draw = drawPicture,
                      .stay = kRewardStay});
}

}  // namespace moon

/*
 * Runs one modal dialog at a time. A request becomes the active one and is drawn after a delay, or
 * joins a queue when another is active. Closing the active dialog starts a timer that takes up the
 * front of the queue. `whileActive_` is renewed at each close, which is how a pending draw or a
 * late tap learns that its dialog is over.
 */
#include "core/ui/dialogs.h"

#include "core/back_handlers.h"
#include "core/translator.h"
#include "core/ui/dialog_host.h"
#include "core/ui/interface_kit.h"
#include "platform/platform.h"

namespace moon {
namespace {

constexpr Milliseconds kDrawDelay = 150ms;
constexpr Milliseconds kPressDelay = 200ms;
constexpr Milliseconds kTapGuardTime = 500ms;

/// A script that asks for dialogs in a loop must not bury the reader, or fill the memory.
constexpr std::size_t kMaxWaitingForBook = 100;

}  // namespace

Dialogs::Dialogs(Platform& platform, InterfaceKit& kit, const ScreenMetrics& screen, BackHandlers& back,
                 Translator& Rus, DialogHost& host)
    : platform_(platform), kit_(kit), screen_(screen), back_(back), Rus(Rus), host_(host) {}

void Dialogs::showMessage(DialogOptions options, DialogStyle style) {
    if (options.answers.empty()) options.answers.push_back({.text = Rus("Ок")});
    std::size_t scriptRequest = 0;
    if (style == DialogStyle::Book || host_.scriptRunning()) {
        // The limit counts the app's queued dialogs too, but refuses only numbered requests. A
        // refused one uses up no number.
        if (addMessage_.size() >= kMaxWaitingForBook) return;
        applyDialogStyle(options, host_.standartDialogOptions(),
                         [this](const Value& function) { return host_.scriptCallback(function); });
        scriptRequest = ++scriptRequests_;
    }
    request({std::move(options), scriptRequest});
}

void Dialogs::showError(std::string text) {
    showMessage({.header = Rus("Ошибка"), .text = std::move(text)});
}

void Dialogs::request(Request request) {
    if (active_) {
        addMessage_.push_back(std::move(request));
        return;
    }
    active_ = std::move(request.options);
    activeScriptRequest_ = request.scriptRequest;
    platform_.timers.after(kDrawDelay, whileActive_, [this] { open(); });
}

void Dialogs::requestOldestWaiting() {
    std::erase_if(addMessage_, [](const Request& waiting) { return waiting.options.owner.gone(); });
    if (addMessage_.empty()) return;
    Request oldest = std::move(addMessage_.front());
    addMessage_.pop_front();
    request(std::move(oldest));
}

void Dialogs::takeBack(std::size_t mark) {
    // The app's own requests carry 0 and so outlast any mark. With mark 3, waiting requests 4 and
    // 5 go, while 0 and 3 stay.
    std::erase_if(addMessage_, [mark](const Request& waiting) { return waiting.scriptRequest > mark; });
    if (active_ && activeScriptRequest_ > mark && !view_) removeMessage();
}

void Dialogs::open() {
    kit_.coverInputsWithDialog();
    back_.block();
    draw();
}

void Dialogs::draw() {
    view_ = DialogView({platform_, kit_, screen_, host_}, *active_,
                       [this, dialog = Owner(whileActive_)](std::size_t answer) {
                           // Rows of a fading dialog can still be tapped. The check comes first
                           // because `acceptTap` reads `active_`, which is empty by then.
                           return !dialog.gone() && acceptTap(answer);
                       });
}

void Dialogs::relayout() {
    // A dialog still waiting for its draw needs nothing here: it will read the new metrics through
    // `screen_`.
    if (!view_) return;
    view_.remove();
    draw();
}

bool Dialogs::acceptTap(std::size_t answer) {
    // The guard outlasts the press delay, 500 ms against 200, so a second tap cannot choose
    // another answer before the first has acted.
    if (tapGuard_.pending()) return false;
    tapGuard_ = platform_.timers.after(kTapGuardTime, [] {});

    // The answer is copied, as `active_` may be reset before the delay ends. The timer hangs on
    // `lifetime_`, so the answer's action runs even then.
    const auto press = [this, pressed = active_->answers[answer], dialog = Owner(whileActive_)] {
        // An answer with a press listener leaves the dialog open.
        if (pressed.pressListener) return pressed.pressListener();
        // Closing comes first, so a dialog requested by `afterClose` finds no active one and need
        // not queue.
        if (!dialog.gone()) removeMessage();
        if (pressed.afterClose) pressed.afterClose();
    };
    platform_.timers.after(kPressDelay, lifetime_, press);
    return true;
}

void Dialogs::removeMessage() {
    if (!active_) return;
    active_.reset();
    whileActive_.renew();
    // Without a view, `open` has not run, so there is no block or cover to undo.
    if (view_) {
        std::exchange(view_, {}).vanish(platform_);
        back_.unblock();
        kit_.uncoverInputsAfterDialog();
    }
    platform_.timers.after(DialogView::kFadeTime, lifetime_, [this] { requestOldestWaiting(); });
}

}  // namespace moon

#pragma once

#include <deque>
#include <optional>

#include "core/ui/dialog_view.h"

namespace moon {

class BackHandlers;
class Translator;

enum class DialogStyle {
    /// The book's only while a script is running.
    App,
    /// The book's `standartDialogOptions`, for dialogs that scripts ask for.
    Book,
};

/// The modal dialog and its queue. While one is open, text inputs are hidden and the back key does
/// nothing.
///
///     dialogs.showMessage({.header = Rus("Удалить?"),
///                          .answers = {{.text = Rus("Да"), .afterClose = erase}, {Rus("Нет")}}});
class Dialogs {
public:
    Dialogs(Platform& platform, InterfaceKit& kit, const ScreenMetrics& screen, BackHandlers& back,
            Translator& Rus, DialogHost& host);

    /// Shows the dialog 150 ms from now, or after those that were asked for earlier.
    void showMessage(DialogOptions options, DialogStyle style = DialogStyle::App);
    /// A dialog headed "Ошибка", with the one answer "Ок".
    void showError(std::string text);

    /// Closes the open dialog, or drops the one that is about to be drawn. Harmless without either.
    void removeMessage();

    /// True from the request of a dialog until it starts to close.
    bool activeMessage() const { return active_.has_value(); }
    /// How many dialogs are queued behind the active one.
    std::size_t waitingCount() const { return addMessage_.size(); }

    /// Counts the dialogs that scripts have asked for, as a mark for `takeBack`.
    std::size_t scriptRequests() const { return scriptRequests_; }
    /// Drops the dialogs that scripts asked for after the mark and that are not on the screen yet:
    /// a script that was stopped leaves nothing between the reader and the page.
    void takeBack(std::size_t mark);

    /// Draws the open dialog again for new screen metrics.
    void relayout();

private:
    struct Request {
        DialogOptions options;
        /// Of a script's request; 0 for the app's own.
        std::size_t scriptRequest = 0;
    };

    void request(Request request);
    void requestOldestWaiting();
    void open();
    void draw();
    bool acceptTap(std::size_t answer);

    Platform& platform_;
    InterfaceKit& kit_;
    const ScreenMetrics& screen_;
    BackHandlers& back_;
    Translator& Rus;
    DialogHost& host_;

    std::optional<DialogOptions> active_;
    std::size_t activeScriptRequest_ = 0;
    std::deque<Request> addMessage_;
    std::size_t scriptRequests_ = 0;
    DialogView view_;
    Timer tapGuard_;
    /// Renewed whenever the active dialog closes.
    Lifetime whileActive_;
    Lifetime lifetime_;
};

}  // namespace moon

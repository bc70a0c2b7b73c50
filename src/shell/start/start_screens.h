#pragma once

#include <optional>

#include "core/book_id.h"
#include "shell/cover_window.h"

namespace moon {

struct FirstQuestOffer;
struct Main;

enum class BookOrigin { Device, Vault };

/// What the multi-book edition shows before its first screen.
class StartScreens {
public:
    explicit StartScreens(Main& m) : m(m) {}

    /// Calls `done` once the reader has chosen.
    void createQuestChoiceScreen(Callback done);

    /// Offers to go on with the open book.
    void continueQuest(BookOrigin origin);

    /// Shows the notice once each Sunday, and again at each start until it is answered.
    void createSundaySpoilerDialog();

    /// Whether the reader picked a book on the first-quest screen.
    bool defaultBookChosen = false;

private:
    void drawChoice(const Group& content, const Callback& done);
    Group drawOffer(const Group& parent, const FirstQuestOffer& offer) const;

    void drawLastBook(const Group& content, BookOrigin origin);
    void leaveContinueScreen(Callback next);
    void resume(BookOrigin origin);

    Main& m;
    CoverWindow choiceScreen_{m, 5, kBlack};
    CoverWindow continueScreen_{m, 3, Color::grey(0.1)};
    std::optional<BookId> chosen_;
    bool sundayNoticeShown_ = false;
};

}  // namespace moon

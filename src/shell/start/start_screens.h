#pragma once

#include "platform/timers.h"

namespace moon {

struct Main;

enum class BookOrigin { Device, Vault };

/// What the multi-book edition shows before its first screen.
class StartScreens {
public:
    explicit StartScreens(Main& m);

    /// Calls `done` once the reader has chosen.
    void createQuestChoiceScreen(Callback done);
    /// Offers to go on with the open book.
    void continueQuest(BookOrigin origin);
    void createSundaySpoilerDialog();

    /// Whether the reader picked a book on the first-quest screen.
    bool defaultBookChosen = false;

private:
    Main& m;
};

}  // namespace moon

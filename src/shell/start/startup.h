#pragma once

#include <optional>
#include <string>

#include "core/book_id.h"
#include "platform/scene/text.h"
#include "platform/timers.h"

namespace moon {

enum class BookOrigin;

struct Main;

/// What the load caption shows while the first screen is prepared. The numbers tell the routes
/// apart on a screenshot; they measure no progress.
enum class RouteMark {
    Started = 5,
    SingleBook = 10,
    NotifiedBook = 11,
    ContinueShipped = 12,
    ContinueLocal = 13,
    MainMenu = 14,
    DesktopMainMenu = 15,
    DefaultBook = 16,
};

/// Takes a run from its launch to its first screen.
class Startup {
public:
    explicit Startup(Main& m) : m(m) {}

    /// Before `init`: the notification that launched the app names this book.
    void onNotification(BookId book);

    /// Restores the reader and the open book, and routes to the first screen a moment later.
    void init();

    void showLoadCaption(RouteMark mark);
    void clearLoadCaption();

    /// Puts the version label back into its corner after a turn.
    void placeVersionLabel() const;

    /// Drawn on the first launch, and the same for the life of the install.
    int onceFixedRandomSeed() const { return onceFixedRandomSeed_; }

private:
    void loadInstallSeed();
    void prepareFirstLaunch();
    void restoreOpenBook();
    void drawVersionLabel();
    void drawLoadCaption();
    void createLoadScreen();
    void resetLoadScreen();
    void awaitHandOver();
    void handOver();
    void countTimeInApp();

    void routeFirstScreen();
    void chooseRoute();
    /// Where the book that the last run left open is to be continued from; nothing when none can be.
    std::optional<BookOrigin> continuableBook(const std::optional<std::string>& lastLaunch);
    void routeWithoutBook(const std::optional<std::string>& lastLaunch);
    void routeFirstLaunch();
    void startSoon(RouteMark mark, Callback screen);
    void openForReading(BookId book);
    void openDefaultBook();
    void markShippedShelf();

    Main& m;
    std::optional<BookId> notificationBookId_;
    int onceFixedRandomSeed_ = 0;
    Text versionText_;
    Text logText_;
    Group loadScreen_;
};

}  // namespace moon

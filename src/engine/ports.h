#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/book_id.h"
#include "core/busy_hold.h"
#include "engine/open_book.h"
#include "engine/show_page_options.h"
#include "platform/files.h"
#include "platform/scene/group.h"

// What the engine needs from the layers above it. The app implements these and outlives the engine's
// use of them; none is called while the engine is being built.
namespace moon {

enum class UploadResult { Saved, GaveUp };

/// The left side menu's layouts for a page.
enum class PageMenu { SomePageEditMode, FirstPageFirstLaunch, FirstPage, SomePage };

namespace port {

/// Draws pages into the groups that the pipeline makes.
class Presentation {
public:
    virtual ~Presentation() = default;

    /// Draws the panel. It is the first call that a new page group gets.
    virtual void drawPodlojka(const Group& view) = 0;
    /// Draws the rest of the page `OpenBook::id`. False when the draw had already ended.
    virtual bool drawPageFunc(const PageDrawArgs& args) = 0;
    virtual void transition(Arrival kind, const Group& view) = 0;
    virtual void newGoAway(Leaving kind, const Group& view) = 0;
    /// How far the text of the page drawn last is scrolled.
    virtual Point scrollPosition() const = 0;

    /// Empties the list of drawn answer buttons.
    virtual void clearAnswerObjs() = 0;
    virtual void cancelFixEditGroupTimers() = 0;
    virtual void cancelUpdateTimers() = 0;
};

class Shell {
public:
    virtual ~Shell() = default;

    /// Takes the busy lock; false when it is held already.
    [[nodiscard]] virtual BusyHold isntLocked() = 0;
    /// Frees the busy lock while this take holds it.
    virtual void lockOut(BusyHold hold) = 0;
    /// Shows the picture behind the page, downloading it into the directory when it is missing.
    virtual void setBlack(const std::string& link, Directory directory) = 0;
    virtual void showMainMenu() = 0;
    /// Fetches the book from the server anew and opens it.
    virtual void loadExactQuestWithoutInfo(BookId book) = 0;
    virtual void networkDiagWindow() = 0;
};

class SideMenus {
public:
    virtual ~SideMenus() = default;

    virtual void applyLayout(PageMenu layout) = 0;
    /// Draws the left menu again, for rows that name something that has changed.
    virtual void redrawLeftMenu() = 0;
    /// Builds the right menu from a page's answers. Given the variable `side_menu`, when it is set.
    virtual void drawRightSideMenu(const Value& pageId) = 0;
    /// Shows the right menu empty and drops its layouts.
    virtual void resetRightSideMenu() = 0;
};

class Server {
public:
    virtual ~Server() = default;

    /// Starts the connectivity probes, which `internetAvailable` follows.
    virtual void checkInternet() = 0;
    virtual bool internetAvailable() const = 0;
    virtual void markServerNotAvailable() = 0;

    /// `done` gets no table when the request gave up.
    virtual void loadComments(BookId book, std::function<void(Table comments)> done) = 0;
    /// Uploads the book's pages, name and state under the account in use, and under the take of the
    /// busy lock `hold` when the author waits for it.
    virtual void updateExactBook(const OpenBook& book, BusyHold hold,
                                 std::function<void(UploadResult)> done) = 0;
};

class Catalogue {
public:
    virtual ~Catalogue() = default;

    /// Whether the last list asked for was that of the author's own books.
    virtual bool isMyBooksList() const = 0;
    /// Whether the catalogue screen exists, visible or not.
    virtual bool hasBooksGroup() const = 0;
    /// Removes the catalogue screen.
    virtual void refreshBooksGroup() = 0;
    /// Fades the catalogue screen out and releases the busy lock.
    virtual void getOutbooksGroup() = 0;
};

class Rewards {
public:
    virtual ~Rewards() = default;

    virtual void addExp(double amount) = 0;
    virtual void checkCardAndGiveToPlayer(BookId book, int generation) = 0;
    /// The analytics event for a page that is seen for the first time.
    virtual void logEvent(const std::string& name, const Value& page) = 0;
};

}  // namespace port

struct Ports {
    port::Presentation& presentation;
    port::Shell& shell;
    port::SideMenus& sideMenus;
    port::Server& server;
    port::Catalogue& catalogue;
    port::Rewards& rewards;
};

}  // namespace moon

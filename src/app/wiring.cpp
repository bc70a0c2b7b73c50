/*
 * Implements the interfaces through which the core and the engine reach the layers above them,
 * each with a thin adapter that forwards to a feature object of the shared `Main`. `Wiring` owns
 * the adapters together and hands them out through `coreHost` and `ports`. The adapters keep
 * nothing but a reference to `Main` and look up its members when called. That is why they can be
 * built before those members, but must not be called until the members they use exist.
 */
#include "app/wiring.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/analytics.h"
#include "economy/cards/cards_game.h"
#include "economy/levels.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/server/connectivity.h"
#include "online/server/outside_services.h"
#include "online/server/server_client.h"
#include "presentation/answers/answers.h"
#include "presentation/editors/editors.h"
#include "presentation/page/page_animations.h"
#include "presentation/page/page_screen.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"
#include "shell/support/network_diagnosis.h"

namespace moon {
namespace {

// Base of the adapters: it implements the given interface and holds the `Main` to forward to. The
// constructor may only bind the reference, since the members of `m` may not be constructed yet.
template <typename Interface>
struct Adapter : Interface {
    explicit Adapter(Main& m) : m(m) {}

    Main& m;
};

struct CoreAdapter final : Adapter<CoreHost> {
    using Adapter::Adapter;

    // Read afresh at each call, so a change to the variable shows in the next one.
    Value standartDialogOptions() override { return m.variables.global(sysvar::standartDialogOptions); }
    bool scriptRunning() override { return m.sandbox.running(); }
    Callback scriptCallback(const Value& function) override { return m.sandbox.guardDialogAnswer(function); }
    void fetchPicture(const std::string& link, Owner owner, PictureListener listener) override {
        // The listener hears of success only. When the fetch yields no file it is not called, so a
        // caller must not depend on an answer.
        m.downloads.fetch(link, std::move(owner), [listener = std::move(listener)](const auto& file) {
            if (file) listener(*file);
        });
    }
    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel) override {
        m.editors.openLetterEditor(text, std::move(onSave), std::move(onCancel));
    }
    void showMainMenu() override { m.mainMenu.showMainMenu(); }
    OpenBookState openBookState() override { return m.engine.openBookState(); }
    void translateViaYandex(const std::string& text, Completion done, const std::string& language) override {
        m.outside.translator.translateViaYandex(text, std::move(done), language);
    }
};

struct PresentationAdapter final : Adapter<port::Presentation> {
    using Adapter::Adapter;

    void drawPodlojka(const Group& view) override { m.page.drawPodlojka(view); }
    bool drawPageFunc(const PageDrawArgs& args) override {
        // The forms give way first, before the page is drawn; the result is that of the page
        // screen.
        m.forms.giveWayToPage();
        return m.page.drawPageFunc(args);
    }
    void transition(Arrival kind, const Group& view) override { m.animations.transition(kind, view); }
    void newGoAway(Leaving kind, const Group& view) override { m.animations.newGoAway(kind, view); }
    Point scrollPosition() const override { return m.page.view().scrollView.contentPosition(); }
    void clearAnswerObjs() override { m.answers.clearAnswerObjs(); }
    void cancelFixEditGroupTimers() override { m.editors.cancelFixEditGroupTimers(); }
    void cancelUpdateTimers() override { m.answers.cancelUpdateTimers(); }
};

struct ShellAdapter final : Adapter<port::Shell> {
    using Adapter::Adapter;

    // The result is a hold rather than a plain yes or no. `Commands::setPagePicture`, for one,
    // gives up when it is empty and otherwise passes it on with the work it starts.
    BusyHold isntLocked() override { return m.busy.isntLocked(); }
    void lockOut(BusyHold hold) override { m.busy.lockOut(hold); }
    void setBlack(const std::string& link, Directory directory) override {
        m.background.setBlack(link, directory);
    }
    void showMainMenu() override { m.mainMenu.showMainMenu(); }
    void loadExactQuestWithoutInfo(BookId book) override { m.launcher.loadExactQuestWithoutInfo(book); }
    void networkDiagWindow() override { m.diagnosis.networkDiagWindow(); }
};

// Translates the port's menu type into the shell's, so that users of the port need not know
// `MenuLayout`. `SomePage` leaves the switch and shares the last return with any value outside the
// enumeration. There is no `default`, which lets a compiler warn when a new enumerator is not
// handled here.
MenuLayout layoutOf(PageMenu menu) {
    switch (menu) {
        case PageMenu::SomePageEditMode: return MenuLayout::SomePageEditMode;
        case PageMenu::FirstPageFirstLaunch: return MenuLayout::FirstPageFirstLaunch;
        case PageMenu::FirstPage: return MenuLayout::FirstPage;
        case PageMenu::SomePage: break;
    }
    return MenuLayout::SomePage;
}

struct SideMenusAdapter final : Adapter<port::SideMenus> {
    using Adapter::Adapter;

    void applyLayout(PageMenu layout) override { m.side_menu.applyLayout(layoutOf(layout)); }
    void redrawLeftMenu() override { m.side_menu.redraw(); }
    void drawRightSideMenu(const Value& pageId) override { m.right_side_menu.drawRightSideMenu(pageId); }
    void resetRightSideMenu() override { m.right_side_menu.reset(); }
};

struct ServerAdapter final : Adapter<port::Server> {
    using Adapter::Adapter;

    void checkInternet() override { m.connectivity.checkInternet(); }
    // Gives the flag as it stands and starts no check; `checkInternet` is the call for that.
    bool internetAvailable() const override { return m.connectivity.internetAvailable; }
    // This can only raise the flag; the port has no call to lower it.
    void markServerNotAvailable() override { m.server.serverNotAvailable = true; }
    void loadComments(BookId book, std::function<void(Table)> done) override {
        m.server.readers.loadComments(book, done);
    }
    void updateExactBook(const OpenBook& book, BusyHold hold,
                         std::function<void(UploadResult)> done) override {
        m.server.books.updateExactBook(book, hold, done);
    }
};

struct CatalogueAdapter final : Adapter<port::Catalogue> {
    using Adapter::Adapter;

    // Answered from the last list command that the catalogue recorded, not by looking at the books
    // listed.
    bool isMyBooksList() const override { return m.catalogue.lastAllBooksCommand == ListCommand::MyBooks; }
    // Reduces the group to whether there is one at the moment; the group itself stays hidden from
    // the port.
    bool hasBooksGroup() const override { return static_cast<bool>(m.catalogue.booksGroup); }
    void refreshBooksGroup() override { m.catalogue.refreshBooksGroup(); }
    void getOutbooksGroup() override { m.catalogue.getOutbooksGroup(); }
};

struct RewardsAdapter final : Adapter<port::Rewards> {
    using Adapter::Adapter;

    void addExp(double amount) override { m.levels.addExp(amount); }
    void checkCardAndGiveToPlayer(BookId book, int generation) override {
        m.cardsGame.checkCardAndGiveToPlayer(book, generation);
    }
    void logEvent(const std::string& name, const Value& page) override {
        // The page is sent in its text form, so numeric and textual page values travel alike.
        m.analytics.logEvent(name, {{"page", page.textForm()}});
    }
};

}  // namespace

// Holds one adapter for each interface, all on the same `Main`. Defining it here keeps the feature
// headers out of wiring.h. A new port needs a member, an initialiser in the constructor and an
// entry in `Wiring::ports`.
struct Wiring::Adapters {
    explicit Adapters(Main& m)
        : core(m), presentation(m), shell(m), sideMenus(m), server(m), catalogue(m), rewards(m) {}

    CoreAdapter core;
    PresentationAdapter presentation;
    ShellAdapter shell;
    SideMenusAdapter sideMenus;
    ServerAdapter server;
    CatalogueAdapter catalogue;
    RewardsAdapter rewards;
};

// Uses `m` only to pass it on, which is what allows a `Wiring` to be built while `Main` is still
// incomplete.
Wiring::Wiring(Main& m) : adapters_(std::make_unique<Adapters>(m)) {}

// Defaulted here and not in the header, because `unique_ptr` can delete `Adapters` only where the
// type is complete.
Wiring::~Wiring() = default;

// The adapters keep their address for the life of this object, and the reference is valid for just
// as long.
CoreHost& Wiring::coreHost() const {
    return adapters_->core;
}

// Pairs each port with its adapter. The core's adapter is not among them, as it goes out through
// `coreHost`.
Ports Wiring::ports() const {
    return {.presentation = adapters_->presentation,
            .shell = adapters_->shell,
            .sideMenus = adapters_->sideMenus,
            .server = adapters_->server,
            .catalogue = adapters_->catalogue,
            .rewards = adapters_->rewards};
}

}  // namespace moon

/*
 * Puts the whole app together and starts it. One structure owns the core, the engine and the
 * screens and services around them, and a table of references lets each of these reach the others.
 * The core and engine get their links to the rest through the wiring, since they are built before
 * it. Once everything stands, the startup object is told of a notified book, if there is one, and
 * then begins the run.
 */
#include "app/app.h"

#include "app/wiring.h"
#include "authoring/commands/commands.h"
#include "authoring/navigator/navigator.h"
#include "authoring/publishing.h"
#include "authoring/search/search_screen.h"
#include "authoring/top_controls.h"
#include "core/core.h"
#include "core/main.h"
#include "economy/ads.h"
#include "economy/analytics.h"
#include "economy/bookmarks.h"
#include "economy/cards/cards_game.h"
#include "economy/collection.h"
#include "economy/levels.h"
#include "economy/notices.h"
#include "economy/slots/save_slots.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/catalogue/quick_books.h"
#include "online/server/connectivity.h"
#include "online/server/outside_services.h"
#include "online/server/server_client.h"
#include "presentation/answers/answers.h"
#include "presentation/editors/editors.h"
#include "presentation/page/page_animations.h"
#include "presentation/page/page_screen.h"
#include "shell/app_listeners.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/right_menu.h"
#include "shell/start/start_screens.h"
#include "shell/start/startup.h"
#include "shell/support/emergency_help.h"
#include "shell/support/network_diagnosis.h"

namespace moon {

/// Members are built from top to bottom. `m` and `wiring` only refer to the later ones.
struct App::Objects {
    // The wiring is already built when the core asks it for its host, because members follow their
    // order of declaration and not the order written here.
    Objects(Platform& platform, const Edition& edition, Settings settings)
        : platform(platform), core(platform, edition, std::move(settings), wiring.coreHost()) {}

    Platform& platform;
    // `m` does not exist yet at this point. The wiring may keep the reference but must not read
    // through it while it is being built.
    Wiring wiring{m};
    Core core;
    // The engine takes the finished core, so it has to stay below it.
    Engine engine{core, wiring.ports()};

    // Entries such as `core.edition` and `engine.book` name members of objects that must already
    // be built, which is why `m` stands after both. The entries from `.page` on name objects
    // further down, which are bound here before they exist. Designated initializers must keep the
    // order in which `Main` declares its fields. As these references point into this same
    // structure, it must stay at one address for its whole life.
    Main m{
        .platform = platform,
        .clock = platform.clock,
        .timers = platform.timers,
        .scene = platform.scene,
        .transitions = platform.transitions,
        .system = platform.system,
        .random = platform.random,
        .core = core,
        .edition = core.edition,
        .settings = core.settings,
        .balance = core.balance,
        .lua = core.lua,
        .ids = core.ids,
        .storage = core.storage,
        .bestList = core.bestList,
        .screen = core.screen,
        .account = core.account,
        .profile = core.profile,
        .Rus = core.Rus,
        .run = core.run,
        .texts = core.texts,
        .back = core.back,
        .zr_interface = core.zr_interface,
        .dialogs = core.dialogs,
        .alerts = core.alerts,
        .relayout = core.relayout,
        .engine = engine,
        .book = engine.book,
        .variables = engine.variables,
        .history = engine.history,
        .sounds = engine.sounds,
        .answerTimers = engine.answerTimers,
        .bookFiles = engine.bookFiles,
        .downloads = engine.downloads,
        .progress = engine.progress,
        .conditions = engine.conditions,
        .operators = engine.operators,
        .visits = engine.visits,
        .pipeline = engine.pipeline,
        .stories = engine.stories,
        .check = engine.check,
        .imageSetters = engine.imageSetters,
        .sandbox = engine.sandbox,
        .page = page,
        .animations = animations,
        .answers = answers,
        .editors = editors,
        .background = background,
        .busy = busy,
        .side_menu = side_menu,
        .right_side_menu = right_side_menu,
        .mainMenu = mainMenu,
        .forms = forms,
        .startScreens = startScreens,
        .diagnosis = diagnosis,
        .emergency = emergency,
        .startup = startup,
        .server = server,
        .connectivity = connectivity,
        .outside = outside,
        .catalogue = catalogue,
        .launcher = launcher,
        .quickBooks = quickBooks,
        .notices = notices,
        .analytics = analytics,
        .ads = ads,
        .bookmarks = bookmarks,
        .slots = slots,
        .levels = levels,
        .collection = collection,
        .cardsGame = cardsGame,
        .topControls = topControls,
        .navigator = navigator,
        .commands = commands,
        .publishing = publishing,
        .search = search,
    };

    // From here on each constructor gets an `m` that is complete, though the objects below it are
    // not yet built. The constructor of `answers`, for example, could use `page` but not
    // `editors`. Destruction runs the other way, so a destructor may still use what stands above
    // its object, not what stands below. Check both when moving a line or adding one.
    PageScreen page{m};
    PageAnimations animations{m};
    Answers answers{m};
    Editors editors{m};
    Background background{m};
    BusyLock busy{m};
    LeftMenu side_menu{m};
    RightMenu right_side_menu{m};
    MainMenuScreen mainMenu{m};
    Forms forms{m};
    StartScreens startScreens{m};
    NetworkDiagnosis diagnosis{m};
    EmergencyHelp emergency{m};
    Startup startup{m};
    ServerClient server{m};
    Connectivity connectivity{m};
    OutsideServices outside{m};
    Catalogue catalogue{m};
    Launcher launcher{m};
    QuickBooks quickBooks{m};
    Notices notices{m};
    Analytics analytics;
    Ads ads{m};
    Bookmarks bookmarks{m};
    SaveSlots slots{m};
    Levels levels{m};
    Collection collection{m};
    CardsGame cardsGame{m};
    TopControls topControls{m};
    Navigator navigator{m};
    Commands commands{m};
    Publishing publishing{m};
    SearchScreen search{m};
    // Stands last, so it is built when all the others exist and is destroyed before any of them.
    // It has no entry in `m`, so the others cannot reach it there.
    AppListeners listeners{m};
};

App::App(Platform& platform, const Edition& edition, Settings settings, std::optional<BookId> notifiedBook)
    : objects_(std::make_unique<Objects>(platform, edition, std::move(settings))) {
    // The startup must know of the book before `init` begins the run. Both calls wait until
    // `Objects` is complete, so they may use every object in it.
    if (notifiedBook) objects_->startup.onNotification(*notifiedBook);
    objects_->startup.init();
}

// Defined here because deleting `Objects` needs its full definition, which the header does not
// have.
App::~App() = default;

// The reference is good for as long as the app lives. It allows changes although the method is
// const, since a const unique_ptr does not make what it points to const.
Main& App::main() const {
    return objects_->m;
}

}  // namespace moon

/*
 * Turns a command line into a running window or an exit status. `launch` asks `makePlan` for a
 * `Plan`, which reads the options, then the settings, then chooses and checks the directories; a
 * failed step, help or the version ends in an `EarlyExit` instead. Only a finished plan reaches
 * `run`, which builds the platform, then the app on top of it, then opens the window. Two Qt
 * application objects exist in turn, never at once: a console one while planning and a
 * `QApplication` afterwards.
 */
#include "app/launch.h"

#include <QApplication>
#include <QStandardPaths>
#include <clocale>
#include <iostream>

#include "app/app.h"
#include "app/launch_options.h"
#include "core/main.h"
#include "core/settings.h"
#include "core/translator.h"
#include "platform/platform.h"
#include "platform/window/window.h"

namespace moon {
namespace {

namespace fs = std::filesystem;

/// All that a run is started with.
struct Plan {
    LaunchOptions options;
    Settings settings;
    DirectoryPaths directories;
};

/// Beside the executable in a build folder, under share/ once installed.
fs::path defaultBundle() {
    const fs::path home = QCoreApplication::applicationDirPath().toStdString();
    // An executable in /opt/x/bin looks in /opt/x/share/moon-scrolls/bundle, whichever product it
    // is.
    const fs::path installed = home.parent_path() / "share/moon-scrolls/bundle";
    std::error_code ignored;
    // The `error_code` overloads make a folder that cannot be examined count as absent instead of
    // throwing. When neither folder exists the result is the one beside the executable, and
    // `whyUnusable` then names it in its refusal.
    return fs::is_directory(installed, ignored) && !fs::is_directory(home / "bundle", ignored)
               ? installed
               : home / "bundle";
}

DirectoryPaths chooseDirectories(const Product& product, const LaunchOptions& options) {
    // A data folder from the command line replaces both standard locations and gets no product
    // name added, so documents/ and temporary/ end up side by side in it. Otherwise each lies
    // under its own standard location, in a folder named after the product.
    const auto place = [&](QStandardPaths::StandardLocation standard) {
        if (!options.dataDir.empty()) return options.dataDir;
        return fs::path(QStandardPaths::writableLocation(standard).toStdString()) / product.name;
    };
    return {.bundle = options.bundleDir.empty() ? defaultBundle() : options.bundleDir,
            .documents = place(QStandardPaths::GenericDataLocation) / "documents",
            .temporary = place(QStandardPaths::GenericCacheLocation) / "temporary"};
}

std::optional<std::string> whyUnusable(const DirectoryPaths& directories) {
    std::error_code error;
    if (!fs::is_directory(directories.bundle, error))
        return "There is no bundle at " + directories.bundle.string() + ".";
    // The bundle is only looked for, but these two are created on demand. A folder that exists
    // already is no error.
    for (const fs::path& directory : {directories.documents, directories.temporary}) {
        fs::create_directories(directory, error);
        if (error) return "Cannot make " + directory.string() + ": " + error.message() + ".";
    }
    return std::nullopt;
}

bool hasDisplay() {
    // A variable set to an empty text counts as unset. The Qt platform variable is enough by
    // itself, because it can select a plugin such as `offscreen` that needs no display server.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

std::variant<Plan, EarlyExit> makePlan(const Product& product, int argc, char** argv) {
    // Not yet a `QApplication`: help and refusals must work without a display.
    const QCoreApplication console(argc, argv);
    auto parsed = parseLaunchOptions({argv, argv + argc});
    if (auto* exit = std::get_if<EarlyExit>(&parsed)) return std::move(*exit);
    Plan plan{.options = std::get<LaunchOptions>(std::move(parsed))};

    if (!plan.options.settingsFile.empty()) {
        auto loaded = loadSettings(plan.options.settingsFile);
        if (const auto* error = std::get_if<SettingsError>(&loaded))
            return EarlyExit::refusal(error->message);
        plan.settings = std::get<Settings>(std::move(loaded));
    }
    plan.directories = chooseDirectories(product, plan.options);
    // This comes before the directory check, whose refusal is shown in a window and so needs a
    // display. It also keeps a run without a display from creating folders.
    if (!hasDisplay()) return EarlyExit::refusal("There is no display to open a window on.");
    if (auto reason = whyUnusable(plan.directories))
        return EarlyExit::refusalShownInWindow(std::move(*reason));
    return plan;
}

/// An installation with a data folder of its own also has its own password.
std::string keychainService(const Product& product, const LaunchOptions& options) {
    std::string service(product.name);
    std::error_code ignored;
    // The canonical form gives `data` and `./data` the same keychain entry, so the spelling of the
    // option does not matter.
    if (!options.dataDir.empty()) service += " " + fs::weakly_canonical(options.dataDir, ignored).string();
    return service;
}

void run(const Product& product, Plan plan) {
    WindowOptions window{.width = plan.options.width, .height = plan.options.height};
    SystemOptions system = SystemOptions::ofThisMachine();
    // Must be set before `system` is moved into the platform below.
    system.info.simulator = plan.options.simulator;

    // Locals are destroyed in reverse order: the app goes before the platform it was built on, and
    // the platform before the clock.
    const SystemClock clock;
    Platform platform({.clock = clock,
                       .directories = plan.directories,
                       .system = std::move(system),
                       .secrets = systemKeychain(keychainService(product, plan.options)),
                       .orientation = window.orientation()});
    const App app(platform, product.edition, std::move(plan.settings), plan.options.openBook);
    // The title is translated by the app's own translator, so the app has to exist first.
    window.title = app.main().Rus(product.title);
    window.icon = plan.directories.bundle / "icon.png";
    runInWindow(platform, window);
}

}  // namespace

int launch(const Product& product, int argc, char** argv) {
    auto plan = makePlan(product, argc, argv);
    if (const auto* exit = std::get_if<EarlyExit>(&plan)) {
        // Help and the version are wanted output and go to standard output. Refusals go to
        // standard error, headed by the product's name.
        if (exit->status == 0) {
            std::cout << exit->text << '\n';
        } else {
            std::cerr << product.name << ": " << exit->text << '\n';
        }
        if (exit->shownInWindow) {
            // Qt is shown the program's name alone, as the options have been parsed already and it
            // would look for its own among them. It keeps a reference to this count, which
            // therefore must outlive the application object.
            int programNameOnly = 1;
            const QApplication application(programNameOnly, argv);
            showRefusal(std::string(product.name), exit->text);
        }
        return exit->status;
    }

    int programNameOnly = 1;
    const QApplication application(programNameOnly, argv);
    // Qt adopts the user's locale, under which Lua would write 0,5 and sort texts differently.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_COLLATE, "C");
    run(product, std::get<Plan>(std::move(plan)));
    return 0;
}

}  // namespace moon

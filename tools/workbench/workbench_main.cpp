/*
 * Runs one operation on a book or on a folder of sources and reports success as exit code 0,
 * failure as 1. main() parses the options; run() checks them, builds the Bench and picks the
 * operation. Translating and scanning start their work and then run the Qt event loop in
 * Bench::runUntil() until a condition holds, while the other operations return their result
 * directly.
 */
#include <termios.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <clocale>
#include <iostream>

#include "core/settings.h"
#include "core/storage.h"
#include "online/server/web_translator.h"
#include "platform/http.h"
#include "platform/system.h"
#include "platform/timer_pump.h"
#include "script/lua.h"
#include "workbench/source_scanner.h"
#include "workbench/translation_pass.h"

namespace moon::workbench {
namespace {

namespace fs = std::filesystem;

constexpr Milliseconds kEndPoll = 50ms;

/// Hears the space key of the terminal without waiting for the end of a line.
class SpaceKey {
public:
    // When the input is not a terminal, the notifier stays off and no mode is changed. Otherwise
    // ICANON is cleared, so that a key can be read before Enter is pressed.
    explicit SpaceKey(Callback onPress) {
        notifier_.setEnabled(isTerminal_);
        if (!isTerminal_) return;
        termios keyByKey = saved_;
        keyByKey.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        tcsetattr(STDIN_FILENO, TCSANOW, &keyByKey);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this, onPress = std::move(onPress)] {
            char key = 0;
            // At the end of input the descriptor stays readable, so the notifier would fire again
            // and again if left on. `key` is still 0 then, and onPress is not called.
            if (read(STDIN_FILENO, &key, 1) != 1) notifier_.setEnabled(false);
            if (key == ' ') onPress();
        });
    }
    // The terminal keeps its mode after the program ends, so the shell could be left reading key
    // by key.
    ~SpaceKey() {
        if (isTerminal_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }

private:
    termios saved_{};
    // Must stay below saved_: this initializer fills it, and `saved_{}` would wipe the result if
    // it ran later.
    bool isTerminal_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
    QSocketNotifier notifier_{STDIN_FILENO, QSocketNotifier::Read};
};

/// What the operations need of the app.
struct Bench {
    Bench(DirectoryPaths directories, Settings chosen)
        : settings(std::move(chosen)), files(std::move(directories)) {}

    // quit() has no effect before exec() has started, so done() is asked from a timer inside the
    // loop. A condition that already holds ends the wait at the first poll, after about 50 ms.
    void runUntil(const std::function<bool()>& done) {
        const Lifetime running;
        timers.every(kEndPoll, running, [&] {
            if (done()) QCoreApplication::quit();
        });
        const TimerPump pump(timers, clock);
        QCoreApplication::exec();
    }

    // The order matters: members that are built from others stand below them, as http below timers
    // and files, and are destroyed before them.
    Settings settings;
    SystemClock clock;
    Timers timers{clock};
    Files files;
    Http http{timers, files};
    Lua lua;
    Storage storage{files, timers, lua, settings};
    WebTranslator service{http, settings};
};

bool translate(Bench& bench, BookWorkbench& book, TranslationPass::Options options) {
    TranslationPass pass(book, bench.service, bench.timers, std::move(options));
    // Declared after `pass`, so it is destroyed first and no key press can reach a pass that is
    // gone.
    const SpaceKey space([&] { pass.togglePause(); });
    pass.translateQuestStrings();
    bench.runUntil([&] { return pass.outcome().has_value(); });
    return pass.outcome().value_or(false);
}

bool scan(Bench& bench, const fs::path& folder) {
    const SystemInfo simulator{.simulator = true};
    const std::string english = "en";
    Translator Rus(bench.storage, bench.lua, simulator, english, bench.service);
    const bool scanned = searchAllSourcesForRus(folder, Rus);
    // Keeps Rus in scope until no request is in flight. The result tells only whether the folder
    // was read, not how the requests ended.
    bench.runUntil([&] { return bench.http.inFlight().empty(); });
    return scanned;
}

bool refuse(std::string_view reason) {
    std::cerr << "workbench: " << reason << '\n';
    return false;
}

// Needs the QCoreApplication to exist, since the default bundle folder is derived from the
// program's own path.
void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription("Prepares translations of the shipped books and of the interface.");
    parser.addPositionalArgument("operation", "collect, translate, export, import, burn or scan.");
    parser.addPositionalArgument("subject", "The number of a book; for scan, a folder of sources.");
    parser.addOptions({
        {"data-dir", "Keep the results in <DIR>/documents.", "DIR", "."},
        {"bundle-dir", "Take the books from <DIR>.", "DIR",
         QCoreApplication::applicationDirPath() + "/bundle"},
        {"settings", "Take the translation service from <FILE>.", "FILE"},
        {"from", "translate, burn: the column to read.", "CODE", "ru"},
        {"to", "translate, burn: the language to make.", "CODE", "en"},
        {"force", "translate: also the entries that have a translation."},
        {"merge", "import: append to the list instead of replacing it."},
    });
    parser.addHelpOption();
}

bool run(const QCommandLineParser& parser) {
    const auto value = [&](const char* name) { return parser.value(name).toStdString(); };
    if (parser.positionalArguments().size() != 2)
        return refuse("name an operation and its subject; see --help.");
    const QString operation = parser.positionalArguments()[0];
    const std::string subject = parser.positionalArguments()[1].toStdString();

    auto settings = parser.isSet("settings") ? loadSettings(value("settings")) : Settings();
    if (const auto* error = std::get_if<SettingsError>(&settings)) return refuse(error->message);
    Bench bench({.bundle = value("bundle-dir"), .documents = fs::path(value("data-dir")) / "documents"},
                std::get<Settings>(std::move(settings)));
    // Comes before the subject is read as a book number, because for scan it is a folder.
    if (operation == "scan") return scan(bench, subject);

    const auto id = toBookId(subject);
    if (!id) return refuse(subject + " is not the number of a book.");
    BookWorkbench book(bench.storage, bench.lua, bench.clock, *id);
    const Direction direction{.from = value("from"), .to = value("to")};
    if (operation == "collect") return book.collectQuestStrings();
    if (operation == "translate") return translate(bench, book, {direction, parser.isSet("force")});
    if (operation == "export") return book.convertQuestStringsToCsv();
    if (operation == "import")
        return book.convertCsvToQuestStrings(parser.isSet("merge") ? Merge::Yes : Merge::No);
    if (operation == "burn") return book.burnQuestTranslation(direction);
    return refuse("there is no operation " + operation.toStdString() + ".");
}

}  // namespace
}  // namespace moon::workbench

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // On Unix, QCoreApplication takes the locale from the environment, so this must come after it.
    // Under a locale with a decimal comma, C functions such as strtod would read "1.5" as 1.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    moon::workbench::describe(parser);
    parser.process(application);
    return moon::workbench::run(parser) ? 0 : 1;
}

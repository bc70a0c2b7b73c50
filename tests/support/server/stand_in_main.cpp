#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

#include "support/server/stand_in_server.h"
#include "support/server/wire.h"

namespace {

using namespace moon;
using stand_in::toQt;

constexpr const char* kSettingsFile = "settings.json";

// Returns the exit code, so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "stand-in-server: %s\n", message.c_str());
    return 1;
}

bool writeSettings(const Settings& settings, const std::filesystem::path& directory) {
    const QJsonObject addresses{
        {"serverAddress", toQt(settings.serverAddress)},
        {"probeAddresses", QJsonArray{toQt(settings.probeAddresses[0]), toQt(settings.probeAddresses[1])}},
        {"translationAddress", toQt(settings.translationAddress)},
        {"codeRunnerAddress", toQt(settings.codeRunnerAddress)},
    };
    return Files({.documents = directory})
        .write(Directory::Documents, kSettingsFile, stand_in::plainJson(addresses));
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // Has to come before the options are built: AppDataLocation contains the application's name,
    // and the default of --data-dir is taken from it.
    QCoreApplication::setApplicationName("moon-scrolls-stand-in");
    const QString here = QCoreApplication::applicationDirPath();

    const QCommandLineOption port("port", "The port on 127.0.0.1; 0 takes a free one.", "N", "8504");
    const QCommandLineOption dataDir("data-dir", "Where accounts, books, comments and likes are kept.", "DIR",
                                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QCommandLineOption bundleDir("bundle-dir", "The app's bundle, whose books the server starts with.",
                                       "DIR", here + "/bundle");
    const QCommandLineOption booksDir("books-dir", "More books, laid out like the bundle's vault.", "DIR",
                                      here + "/stand-in-books");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A development stand-in for the Moon Scrolls server. Once it listens, it prints the path of a\n"
        "settings file that points the app at it.");
    parser.addHelpOption();
    parser.addOptions({port, dataDir, bundleDir, booksDir});
    // Ends the process itself on --help or an unknown option.
    parser.process(application);

    bool isPort = false;
    // The conversion fails for text and for anything above 65535, such as 70000. 0 passes, as it
    // asks for a free port.
    const std::uint16_t portNumber = parser.value(port).toUShort(&isPort);
    if (!isPort) return fail("--port needs a number up to 65535");
    const auto path = [&](const QCommandLineOption& option) {
        return std::filesystem::path(parser.value(option).toStdString());
    };

    // Lives in main's frame, so it keeps serving until the event loop returns.
    const test::StandInServer server({.dataDir = path(dataDir),
                                      .bookFolders = {path(bundleDir) / "vault", path(booksDir)},
                                      .http = {.port = portNumber, .recordsRequests = false}});
    if (!server.listening()) return fail("cannot listen on port " + std::to_string(portNumber));
    // Written only once the server listens, so a failed start doesn't overwrite the settings of an
    // earlier one.
    if (!writeSettings(server.settings(), path(dataDir)))
        return fail("cannot write to " + path(dataDir).string());
    std::puts((path(dataDir) / kSettingsFile).c_str());
    // Output to a pipe is buffered, and the event loop doesn't return on its own. Without the
    // flush, a script waiting for the path would not get it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

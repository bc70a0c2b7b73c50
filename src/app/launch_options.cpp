/*
 * Parses the command line into `LaunchOptions`, or into an `EarlyExit` that carries help, the
 * version or a refusal. `describeOptions` declares the options once, for both the parsing and the
 * help text. `parseLaunchOptions` then checks in a fixed order: parser errors, help, version,
 * stray arguments and last the values, so the first match decides the outcome.
 */
#include "app/launch_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include "core/edition.h"
#include "script/value.h"

namespace moon {
namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 16'384;

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription("Reads and writes interactive text quests.");
    parser.addOptions({
        {"data-dir", "Keep documents/ and temporary/ in <DIR>.", "DIR"},
        {"bundle-dir", "Take the shipped books and pictures from <DIR>.", "DIR"},
        {"settings", "Override addresses and keys with the JSON object in <FILE>.", "FILE"},
        {"size", "Open a window of this size. One wider than high is landscape.", "WxH"},
        {"simulator", "Run as the development simulator."},
        {"open-book", "Start as if a notification had named the book <ID>.", "ID"},
        {{"h", "help"}, "Show this help."},
        {{"v", "version"}, "Show the version."},
    });
}

bool readSize(const QString& text, LaunchOptions& options) {
    // Five digits at most keep `toInt` from overflowing. Text that does not match gives empty
    // captures, which become 0 and fail the range check; `540x960` gives 540 and 960, while
    // `99x960` is refused for its width.
    const auto match = QRegularExpression("^(\\d{1,5})x(\\d{1,5})$").match(text);
    options.width = match.captured(1).toInt();
    options.height = match.captured(2).toInt();
    const auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    return fits(options.width) && fits(options.height);
}

}  // namespace

std::variant<LaunchOptions, EarlyExit> parseLaunchOptions(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    QCommandLineParser parser;
    describeOptions(parser);

    // `parse` only reports an error, whereas `process` would print it and end the program itself.
    if (!parser.parse(list)) return EarlyExit::refusal(parser.errorText().toStdString());
    // Help comes before the values are examined, so `--help --size=big` still shows it.
    if (parser.isSet("help")) return EarlyExit{.text = parser.helpText().trimmed().toStdString()};
    if (parser.isSet("version")) return EarlyExit{.text = std::string(application::version)};
    if (const QStringList stray = parser.positionalArguments(); !stray.empty()) {
        return EarlyExit::refusal("Unexpected argument '" + stray.front().toStdString() + "'.");
    }

    // An option that was not given yields an empty text and thus an empty path, which stands for
    // the default.
    const auto value = [&](const char* name) { return parser.value(name).toStdString(); };
    LaunchOptions options{.dataDir = value("data-dir"),
                          .bundleDir = value("bundle-dir"),
                          .settingsFile = value("settings"),
                          .simulator = parser.isSet("simulator"),
                          .openBook = toBookId(value("open-book"))};
    // Without `--size` both sides stay 0, which `readSize` would refuse; hence the test of `isSet`
    // first.
    if (parser.isSet("size") && !readSize(parser.value("size"), options)) {
        return EarlyExit::refusal("--size takes a width and a height, such as 540x960.");
    }
    if (parser.isSet("open-book") && !options.openBook)
        return EarlyExit::refusal("--open-book takes a book's number.");
    return options;
}

}  // namespace moon

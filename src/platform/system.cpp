/*
 * Links the program to the desktop: platform and language, local time, random bytes, clipboard,
 * web links, screen saver and exit. Opening links, staying awake and exiting go through functions
 * in SystemOptions, which ofThisMachine fills with Qt and D-Bus calls and which System calls only
 * where they are set. The clipboard is used directly through Qt.
 */
#include "platform/system.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>
#include <ctime>

namespace moon {
namespace {

// Both the check in canOpenUrl and the opening itself parse with this, so they agree on spaces
// around the address.
QUrl parseUrl(std::string_view url) {
    return QUrl(QString::fromUtf8(url).trimmed());
}

std::string platformName() {
    const QString product = QSysInfo::productType();
    if (product == "windows") return "win32";
    if (product == "android" || product == "ios" || product == "macos") return product.toStdString();
    // On Linux, Qt names the distribution here, such as ubuntu, so every other name ends up as
    // linux.
    return "linux";
}

std::string preferredLanguage() {
    // Keeps the part before the first hyphen: de-AT gives de. An empty list gives an empty code,
    // which falls back to en like any code shorter than two letters.
    const QString code = QLocale::system().uiLanguages().value(0).section('-', 0, 0).toLower();
    return code.size() < 2 ? "en" : code.toStdString();
}

/// The desktop lifts the inhibition by itself when the process leaves the bus.
void inhibitScreenSaver() {
    // Without an address, D-Bus would try to launch a bus of its own.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString service = "org.freedesktop.ScreenSaver";
    auto call = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, "Inhibit");
    // send does not wait for a reply, so a desktop without this service holds nothing up.
    QDBusConnection::sessionBus().send(call << QCoreApplication::applicationName() << QString("Reading"));
}

}  // namespace

SystemOptions SystemOptions::ofThisMachine() {
    // The quit is queued, so it runs from the event loop after the caller has returned.
    return {
        .info = {.platformName = platformName(),
                 .osVersion = QSysInfo::productVersion().toStdString(),
                 .preferredLanguage = preferredLanguage()},
        .openUrl = [](const std::string& url) { return QDesktopServices::openUrl(parseUrl(url)); },
        .keepAwake = inhibitScreenSaver,
        .requestExit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); },
    };
}

std::string_view LocalTime::monthAbbreviation() const {
    constexpr std::string_view kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1, so 1 gives Jan. The month must lie within 1 to 12, as the index is not
    // checked.
    return kNames[month - 1];
}

LocalTime toLocalTime(Seconds sinceEpoch) {
    constexpr Seconds kCalendarReach = std::chrono::years(100'000);
    const std::time_t time = sinceEpoch.count();
    std::tm local{};
    // The limit keeps the year well within an int. Times beyond it, and those that localtime_r
    // rejects, give a default LocalTime.
    if (sinceEpoch < -kCalendarReach || sinceEpoch > kCalendarReach || !localtime_r(&time, &local)) return {};
    // std::tm counts years from 1900, and months and days of the year from 0: for 1 February 2025
    // it holds 125, 1 and 31, which become 2025, 2 and 32. The cast relies on Weekday starting
    // with Sunday as 0.
    return {
        .year = local.tm_year + 1900,
        .month = local.tm_mon + 1,
        .day = local.tm_mday,
        .dayOfYear = local.tm_yday + 1,
        .weekday = static_cast<Weekday>(local.tm_wday),
        .hour = local.tm_hour,
        .minute = local.tm_min,
        .second = local.tm_sec,
    };
}

std::vector<unsigned char> systemRandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // Each byte takes a draw of 32 bits from the system's generator and keeps the lowest 8.
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(QRandomGenerator::system()->generate());
    return bytes;
}

void System::copyToClipboard(std::string_view text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

std::string System::clipboardText() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

bool System::canOpenUrl(std::string_view url) const {
    const QUrl parsed = parseUrl(url);
    // A web address needs a host, so a bare https: is refused. A mailto address has none and is
    // matched by its scheme; other schemes, such as file, are turned down.
    const bool isWeb = (parsed.scheme() == "http" || parsed.scheme() == "https") && !parsed.host().isEmpty();
    return parsed.isValid() && (isWeb || parsed.scheme() == "mailto");
}

bool System::openUrl(std::string_view url) {
    // The check comes first, so a refused address never reaches the function. Without a function
    // the answer is false.
    return canOpenUrl(url) && options_.openUrl && options_.openUrl(std::string(url));
}

void System::keepAwake() {
    if (options_.keepAwake) options_.keepAwake();
}

void System::requestExit() {
    // Set before the call, so the request is already on record while the function runs, and also
    // when there is none.
    exitRequested_ = true;
    if (options_.requestExit) options_.requestExit();
}

}  // namespace moon

/*
 * Builds the switches of an edition and adds those that depend on the system, reading the Android
 * version as one number that can be compared with a minimum.
 */
#include "core/edition.h"

#include <charconv>

namespace moon {
namespace {

/// The major number with the minor one as its fraction; later pieces are ignored.
std::optional<double> versionNumber(std::string_view version) {
    const char* const end = version.data() + version.size();
    const auto endsPiece = [end](std::from_chars_result read) {
        return read.ec == std::errc() && (read.ptr == end || *read.ptr == '.');
    };
    double number = 0;
    if (endsPiece(std::from_chars(version.data(), end, number, std::chars_format::fixed))) return number;
    // Reached when text sticks to the minor number: "7.1beta" stops at "b" and is read again as 7,
    // while "7beta" gives nothing.
    if (int major = 0; endsPiece(std::from_chars(version.data(), end, major))) return major;
    return std::nullopt;
}

}  // namespace

Edition Edition::singleBook(BookId book) {
    return {.SINGLE_BOOK_MODE = true, .SINGLE_BOOK_NUMBER = book};
}

Edition Edition::on(std::string_view platformName, std::string_view platformVersion) const {
    Edition edition = *this;
    edition.WINDOWS_BUILD = platformName == "win32";
    // Empty off Android, which makes `isOldAndroid()` false there.
    edition.PLATFORM_VERSION = platformName == "android" ? versionNumber(platformVersion) : std::nullopt;
    return edition;
}

}  // namespace moon

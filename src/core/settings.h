#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/book_id.h"

namespace moon {

/// A book that the multi-book edition offers on its first launch.
struct FirstQuestOffer {
    BookId id = 0;
    /// Russian; shown through `Rus`.
    std::string description;
};

/// Every address, link, key and configured book of the app. A settings file is a JSON object that
/// overrides any of these members under the same name.
struct Settings {
    /// Ends in "/". The operations and the help modules lie below it.
    std::string serverAddress = "http://127.0.0.1:8504/";
    /// Two public sites whose answer proves that the device is online.
    std::array<std::string, 2> probeAddresses = {"https://example.com/", "https://example.org/"};
    /// Sent with the name "Guest" while nobody is logged in.
    std::string guestPassword = "958";
    /// The Ed25519 key that help modules are signed with, as 64 hexadecimal digits. While it is
    /// empty, no module runs.
    std::string helpModulePublicKey;

    std::string translationAddress = "https://translate.example.net/api/v1.5/tr/translate";
    std::string translationKey =
        "qplmz.4.7.19970311R514728W.c7e0b5d9f1a3c6e8.7b2d9f04e6c1a8b3d5f7092e4c6a8b1d3f5e7c9a";
    std::string codeRunnerAddress = "https://runner.example.net/rundotnet/api";
    std::string codeRunnerKey = "7c3f92ad-5e4b-4d8a-9c61-2b7e0f4d8a35";
    /// The code runner's number for Lua.
    int codeRunnerLanguage = 14;

    /// The maker's group in a social network, and two of its pages.
    std::string groupLink = "https://social.example.com/moon-scrolls";
    std::string desktopEditorLink = "https://social.example.com/moon-scrolls/desktop-editor";
    std::string searchManualLink = "https://social.example.com/moon-scrolls/search-manual";
    /// The store page of the multi-book edition.
    std::string storeLink = "https://store.example.com/moon-scrolls";
    /// Where authors are sent to upload their pictures.
    std::string imageHostName = "images.example.com";
    std::string imageHostLink = "https://images.example.com/";

    /// What a first launch of the multi-book edition opens until the server or the reader chooses.
    BookId defaultBook = 1001;
    /// The guide to writing quests, kept on the server.
    BookId guideBook = 1004;
    /// The book whose single-book edition ignores turns to landscape.
    BookId portraitOnlyBook = 901;
    /// The book whose stored variables get their number keys back when they are read.
    BookId healedVariablesBook = 902;
    std::array<FirstQuestOffer, 2> firstQuestOffers = defaultFirstQuestOffers();

    /// The variables that a reset of the book keeps; a name may begin with "global ".
    std::map<BookId, std::vector<std::string>> eternalVars = {{1001, {"global endings"}},
                                                              {901, {"global endings"}}};
    std::set<BookId> booksWithBookmarks = {901, 902, 903, 904, 1002, 1003};
    std::set<BookId> booksWithFreeBookmarks = {1003};
    std::set<BookId> monetizedQuests = {903};

    static std::array<FirstQuestOffer, 2> defaultFirstQuestOffers();
};

/// Why settings were refused, as one line for the person who wrote them.
struct SettingsError {
    std::string message;
};

/// The defaults with the given overrides. An unknown name or a value of the wrong form refuses all.
std::variant<Settings, SettingsError> parseSettings(std::string_view json);
std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& file);

}  // namespace moon

/*
 * Turns a JSON text into a `Settings` object, starting from the defaults and replacing one member
 * for each entry. `kSettings` links a name to the function that checks and stores its value, and
 * to the words that an error uses for the expected form. Those functions rest on the overloaded
 * `read`, whose versions for lists, pairs, sets and maps call the ones for single values. The
 * first refused entry ends the parse, and the half-filled object is dropped. `loadSettings`
 * fetches the text from a file and puts the file's name before an error.
 */
#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "script/json.h"
#include "script/lua.h"

namespace moon {
namespace {

// Each `read` answers whether the value has the form of its target.

bool read(const Value& value, std::string& text) {
    text = value.view();
    return value.isText();
}

bool read(const Value& value, int& number) {
    number = value.asInt().value_or(0);
    return value.asInt().has_value();
}

bool read(const Value& value, BookId& book) {
    const auto id = toBookId(value);
    book = id.value_or(0);
    return id.has_value();
}

bool read(const Value& value, FirstQuestOffer& offer) {
    // Both keys are needed: an offer without one is refused and does not fall back on the default
    // offer.
    return read(value["id"], offer.id) && read(value["description"], offer.description);
}

template <typename Item>
bool read(const Value& value, std::vector<Item>& items) {
    items.clear();
    for (const Value& entry : value.asTable()) {
        if (!read(entry, items.emplace_back())) return false;
    }
    // The loop walks the list items, while `entries()` also covers named keys, so a table with
    // such keys gives unequal counts and is refused.
    return value.isTable() && items.size() == value.asTable().entries().size();
}

template <typename Item>
bool read(const Value& value, std::array<Item, 2>& pair) {
    std::vector<Item> items;
    // A list of one or three items is refused here, before `pair` is touched.
    if (!read(value, items) || items.size() != pair.size()) return false;
    std::ranges::move(items, pair.begin());
    return true;
}

bool read(const Value& value, std::set<BookId>& books) {
    std::vector<BookId> list;
    const bool valid = read(value, list);
    // Ids that occur twice in the list fall together, which is no error.
    books = {list.begin(), list.end()};
    return valid;
}

bool read(const Value& value, std::map<BookId, std::vector<std::string>>& namesByBook) {
    namesByBook.clear();
    for (const auto& [key, names] : value.asTable().entries()) {
        BookId book = 0;
        // `namesByBook[book]` makes the entry, and `read` then fills that list in place.
        if (!read(key, book) || !read(names, namesByBook[book])) return false;
    }
    return value.isTable();
}

// Gives a member a function of one fixed signature, so that `kSettings` can hold plain function
// pointers. The member's type picks the `read`.
template <auto member>
bool into(const Value& value, Settings& settings) {
    return read(value, settings.*member);
}

bool intoServerAddress(const Value& value, Settings& settings) {
    std::string& address = settings.serverAddress;
    // The checks run on the stored member, so a refused address has already replaced the default.
    // `parseSettings` returns no settings in that case.
    return read(value, address) && (address.starts_with("http://") || address.starts_with("https://")) &&
           address.ends_with('/');
}

bool intoPublicKey(const Value& value, Settings& settings) {
    constexpr std::size_t kDigits = 64;
    std::string& key = settings.helpModulePublicKey;
    // `std::isxdigit` is undefined for negative values, hence the unsigned parameter.
    const auto isHex = [](unsigned char digit) { return std::isxdigit(digit) != 0; };
    return read(value, key) && (key.empty() || (key.size() == kDigits && std::ranges::all_of(key, isHex)));
}

struct Setting {
    std::string_view name;
    bool (*apply)(const Value&, Settings&);
    std::string_view form = "a text";
};

// A name without a row here is refused as unknown, so a new member of `Settings` needs one before
// a file can override it.
constexpr Setting kSettings[] = {
    {"serverAddress", intoServerAddress, "an http or https address that ends in \"/\""},
    {"probeAddresses", into<&Settings::probeAddresses>, "a list of two addresses"},
    {"guestPassword", into<&Settings::guestPassword>},
    {"helpModulePublicKey", intoPublicKey, "a text of 64 hexadecimal digits"},
    {"translationAddress", into<&Settings::translationAddress>},
    {"translationKey", into<&Settings::translationKey>},
    {"codeRunnerAddress", into<&Settings::codeRunnerAddress>},
    {"codeRunnerKey", into<&Settings::codeRunnerKey>},
    {"codeRunnerLanguage", into<&Settings::codeRunnerLanguage>, "a whole number"},
    {"groupLink", into<&Settings::groupLink>},
    {"desktopEditorLink", into<&Settings::desktopEditorLink>},
    {"searchManualLink", into<&Settings::searchManualLink>},
    {"storeLink", into<&Settings::storeLink>},
    {"imageHostName", into<&Settings::imageHostName>},
    {"imageHostLink", into<&Settings::imageHostLink>},
    {"defaultBook", into<&Settings::defaultBook>, "a book id"},
    {"guideBook", into<&Settings::guideBook>, "a book id"},
    {"portraitOnlyBook", into<&Settings::portraitOnlyBook>, "a book id"},
    {"healedVariablesBook", into<&Settings::healedVariablesBook>, "a book id"},
    {"firstQuestOffers", into<&Settings::firstQuestOffers>,
     "a list of two objects with \"id\" and \"description\""},
    {"eternalVars", into<&Settings::eternalVars>, "an object from book ids to lists of names"},
    {"booksWithBookmarks", into<&Settings::booksWithBookmarks>, "a list of book ids"},
    {"booksWithFreeBookmarks", into<&Settings::booksWithFreeBookmarks>, "a list of book ids"},
    {"monetizedQuests", into<&Settings::monetizedQuests>, "a list of book ids"},
};

}  // namespace

std::array<FirstQuestOffer, 2> Settings::defaultFirstQuestOffers() {
    return {{
        {1002,
         "Далёкая станция замолчала сорок дней назад. Ведите к ней старый почтовый корабль и узнайте, что "
         "случилось."},
        {1003,
         "В тихом уездном городе пропал самовар. Трое подозреваемых, один кот, а раскрыть дело надо до "
         "вечернего чая."},
    }};
}

std::variant<Settings, SettingsError> parseSettings(std::string_view json) {
    // The decoded values belong to this state, which ends with the function. `Settings` holds
    // plain C++ copies and outlives it.
    Lua lua;
    const auto [overrides, error] = json::read(lua, json, json::Form::Plain);
    if (error)
        return SettingsError{"not JSON at byte " + std::to_string(error->position) + ": " + error->message};
    // A JSON array with items is a table too, but one whose list part is not empty.
    if (!overrides.isTable() || overrides.asTable().size() > 0) return SettingsError{"not a JSON object"};

    Settings settings;
    for (const auto& [key, value] : overrides.asTable().entries()) {
        const auto setting = std::ranges::find(kSettings, key.view(), &Setting::name);
        const std::string quotedName = json::encode2(key);
        if (setting == std::end(kSettings)) return SettingsError{"there is no setting " + quotedName};
        if (!setting->apply(value, settings)) {
            // A text given for `codeRunnerLanguage`, for example, ends in "must be a whole
            // number".
            return SettingsError{quotedName + " must be " + std::string(setting->form)};
        }
    }
    return settings;
}

std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& file) {
    const std::string prefix = "settings file " + file.string() + ": ";
    std::error_code ignored;
    const std::ifstream in(file, std::ios::binary);
    // On some systems a directory opens as a stream without an error, so it is asked for
    // separately. The error code keeps that question from throwing.
    if (!in || std::filesystem::is_directory(file, ignored)) return SettingsError{prefix + "cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();

    auto result = parseSettings(text.str());
    if (auto* error = std::get_if<SettingsError>(&result)) error->message.insert(0, prefix);
    return result;
}

}  // namespace moon

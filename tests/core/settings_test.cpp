/*
 * Checks how settings are read from a text or a file, how a fault comes back as a message instead
 * of settings, and what Balance and Edition make of their values. Everything here is a plain value
 * or a file in a temporary directory, with no core running.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

#include <fstream>

#include "core/balance.h"
#include "core/edition.h"
#include "script/value.h"
#include "support/temp_dir.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

// Gives both outcomes as text, so a file accepted by mistake shows up as "accepted" in the failed
// comparison.
std::string errorOf(const std::variant<Settings, SettingsError>& result) {
    const auto* error = std::get_if<SettingsError>(&result);
    return error ? error->message : "accepted";
}

TEST(Settings, AFileOverridesOnlyWhatItNames) {
    const TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before it is loaded.
    std::ofstream(dir.path() / "settings.json") << R"({
        "serverAddress": "https://quests.example.com/", "probeAddresses": ["http://a.test/", "http://b.test/"],
        "booksWithBookmarks": [5, "6"], "eternalVars": {"5": ["gold"]}})";
    // std::get throws if the load gave an error, which fails the test here.
    const auto settings = std::get<Settings>(loadSettings(dir.path() / "settings.json"));
    EXPECT_EQ(settings.serverAddress, "https://quests.example.com/");
    EXPECT_THAT(settings.probeAddresses, ElementsAre("http://a.test/", "http://b.test/"));
    EXPECT_EQ(settings.storeLink, Settings().storeLink);

    const Balance balance(settings);
    EXPECT_TRUE(balance.isQuestWithBookmarks(toBookId("5")));
    EXPECT_TRUE(balance.isQuestWithBookmarks(toBookId(6)));
    // 1002 is an id that the file does not list; the others, from the fraction to the empty value,
    // are no book ids and must simply match nothing.
    for (const Value& other : Values{1002, 5.5, "five", "nan", 1e300, {}}) {
        EXPECT_FALSE(balance.isQuestWithBookmarks(toBookId(other))) << other;
    }
    EXPECT_THAT(balance.eternalVars(5), ElementsAre("gold"));
    EXPECT_TRUE(balance.eternalVars(1001).empty());
}

TEST(Settings, AWrongFileGetsOneLineThatNamesTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\": ", "not JSON at byte"},
        {"[1]", "not a JSON object"},
        {R"({"server\nAddress": ""})", R"(there is no setting "server\nAddress")"},
        {R"({"serverAddress": "http://a.test"})", "ends in \"/\""},
        {R"({"probeAddresses": ["http://a.test/"]})", "\"probeAddresses\" must be a list of two"},
        {R"({"guestPassword": 958})", "\"guestPassword\" must be a text"},
        {R"({"helpModulePublicKey": "abc"})", "64 hexadecimal digits"},
        {R"({"monetizedQuests": {"a": 1}})", "a list of book ids"},
    };
    for (const auto& [json, fault] : cases)
        EXPECT_THAT(errorOf(parseSettings(json)), testing::HasSubstr(fault));

    const TempDir dir;
    // The directory itself is the second case: it exists but cannot be read as a file, and gets
    // the same message.
    for (const auto& file : {dir.path() / "absent.json", dir.path()}) {
        EXPECT_EQ(errorOf(loadSettings(file)), "settings file " + file.string() + ": cannot be read");
    }
}

TEST(Edition, ReadsTheAndroidVersionAsANumber) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"7.1.2", 7.1}, {"8.0.0", 8}, {"12", 12}, {"10.25", 10.25}, {"5.1beta", 5}, {"Q", {}}, {"", {}}};
    for (const auto& [version, number] : cases) {
        EXPECT_EQ(Edition().on("android", version).PLATFORM_VERSION, number) << version;
    }
    // 5.0.2 reads as 5 and is old, 5.1 no longer is. On another platform even 4.0 is not.
    EXPECT_TRUE(Edition().on("android", "5.0.2").isOldAndroid());
    EXPECT_FALSE(Edition().on("android", "5.1.1").isOldAndroid());
    EXPECT_FALSE(Edition().on("win32", "4.0").isOldAndroid());
}

}  // namespace
}  // namespace moon::test

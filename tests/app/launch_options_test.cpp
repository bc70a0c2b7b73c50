/*
 * Checks both outcomes of parseLaunchOptions: a filled LaunchOptions, or an EarlyExit with a
 * status and a text. std::get throws when the other alternative is held, so each test also fails
 * if the parser picks the wrong outcome.
 */
#include "app/launch_options.h"

#include <gmock/gmock.h>

namespace moon {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    // Mixes both spellings on purpose: a value as the next argument, and one joined with '='.
    const auto options = std::get<LaunchOptions>(
        parseLaunchOptions({"app", "--data-dir", "data", "--bundle-dir=art", "--settings", "s.json", "--size",
                            "960x540", "--simulator", "--open-book", "1002"}));
    EXPECT_EQ(options.dataDir, "data");
    EXPECT_EQ(options.bundleDir, "art");
    EXPECT_EQ(options.settingsFile, "s.json");
    EXPECT_EQ(std::pair(options.width, options.height), std::pair(960, 540));
    EXPECT_TRUE(options.simulator);
    EXPECT_EQ(options.openBook, 1002);
}

TEST(LaunchOptions, RefusesABadOneInOneLineThatNamesIt) {
    // Each pair is the argument and the text the message must contain. "0x900" has the right form
    // but a zero width, and "--data-dir" comes last, with no value after it.
    const std::pair<std::string, std::string> cases[] = {
        {"--sise=1x1", "sise"},
        {"--size=big", "--size"},
        {"--size=0x900", "--size"},
        {"--data-dir", "--data-dir"},
        {"--open-book=../1", "--open-book"},
        {"stray", "stray"},
    };
    for (const auto& [argument, named] : cases) {
        const auto exit = std::get<EarlyExit>(parseLaunchOptions({"app", argument}));
        EXPECT_NE(exit.status, 0) << argument;
        EXPECT_THAT(exit.text,
                    testing::AllOf(testing::HasSubstr(named), testing::Not(testing::HasSubstr("\n"))));
    }
}

}  // namespace
}  // namespace moon

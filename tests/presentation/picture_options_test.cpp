/*
 * Feeds captions to PictureOptions::parse and compares each result with an expected value that
 * names just the fields the words should change.
 */
#include "presentation/page/picture_options.h"

#include <gtest/gtest.h>

namespace moon {
namespace {

TEST(PictureOptions, ReadsTheWordsOfACaption) {
    using enum PictureOptions::Fade;
    // Two words can combine: "small big" multiplies to 0.875 * 1.25 = 1.09375, while "top bottom"
    // ends as Bottom. "Appear" expects the plain defaults.
    const std::pair<std::string_view, PictureOptions> cases[] = {
        {"", {}},
        {"very small", {.scale = 0.65625}},
        {"very big", {.scale = 1.875}},
        {"small big", {.scale = 0.875 * 1.25}},
        {"slow fast", {.slowness = 1.5}},
        {"very fast", {.slowness = 0.25}},
        {"few red", {.tint = Color{1, 0.75, 0.75}}},
        {"green red", {.tint = Color{0.4, 1, 0.4}}},
        {"bright", {.x = 0.8}},
        {"right very left", {.x = 0}},
        {"disappear", {.fade = Disappear}},
        {"Appear", {}},
        {"movie back flipx", {.flipX = true, .pan = PictureOptions::Pan::MovieBack}},
        {"top bottom", {.edge = PictureOptions::Edge::Bottom}},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_TRUE(PictureOptions::parse(caption) == expected) << caption;
}

}  // namespace
}  // namespace moon

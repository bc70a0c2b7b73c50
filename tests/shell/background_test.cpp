/*
 * Changes the background in quick succession and checks what is left on the bottom layer once
 * everything has settled. Pictures come from the documents given to the app at its start, so a
 * link without a document there stands for one that can't be had.
 */
#include "shell/background.h"

#include <gtest/gtest.h>

#include "authoring/author_books.h"
#include "core/ui/interface_kit.h"
#include "support/blank_picture.h"

namespace moon::test {
namespace {

constexpr std::string_view kPaper = "https://pictures.invalid/paper.png";
constexpr std::string_view kLost = "https://pictures.invalid/lost.png";

TEST(Background, OneStaysWhateverTheOrderOfQuickChanges) {
    AppSetup setup = library();
    // The key is the paper link without its colon and slashes. The lost link gets no such entry.
    setup.documents["httpspictures.invalidpaper.png"] = blankPicture(40, 40);
    TestApp app(setup);
    Background& background = app.m().background;
    const Group bottom = app.m().zr_interface.layer(InterfaceKit::kBottomLayer);

    const struct {
        std::string_view first, second;
        bool endsOnPaper;
    } cases[] = {
        {kPaper, "", false},
        {"", kPaper, true},
        {kPaper, kLost, true},
    };
    for (const auto& [first, second, endsOnPaper] : cases) {
        SCOPED_TRACE(std::string(first) + " then " + std::string(second));
        // Both changes are made with no wait between them, so the second arrives before the app
        // has had time to settle the first.
        for (const std::string_view link : {first, second}) {
            if (link.empty()) {
                background.setBlack();
            } else {
                background.setBlack(std::string(link), Directory::Documents);
            }
        }
        app.wait(1s);
        EXPECT_EQ(bottom.childCount(), 1);
        // An image is expected when paper came last and also when the lost link followed it: a
        // picture that fails leaves the earlier one in place.
        EXPECT_EQ(static_cast<bool>(background.black().as<Image>()), endsOnPaper);
    }
}

TEST(Background, TheSingleBookEditionKeepsItsBlackWhateverImageIsAsked) {
    for (const AppSetup& setup : {shippedBook(), library()}) {
        TestApp app(setup);
        app.m().background.setNewBG("bg5.jpg", 0.35);
        app.wait(1s);
        EXPECT_EQ(app.showsImage("bg5.jpg"), !setup.edition.SINGLE_BOOK_MODE);
    }
}

}  // namespace
}  // namespace moon::test

/*
 * Takes an answer that has a price, in bookmarks, an advertisement or runes, and checks that its
 * effects and its page change come together and only after the price is met. The same sword answer
 * serves every test, with the price as the varying field.
 */
#include "answer_books.h"
#include "economy/ads.h"

namespace moon::test {
namespace {

void expectTaken(const TestApp& app, bool taken) {
    // Both halves are checked, so an answer that changes the page without its variable, or the
    // reverse, fails.
    EXPECT_EQ(variable(app, "swords"), taken ? Value(1) : Value());
    EXPECT_EQ(app.m().book.currentPage, taken ? 3 : 2);
}

// The price is a raw JSON field, spliced in as it is.
std::string sword(std::string_view price) {
    return R"({"id": 3, "text": "Взять меч", "var_add": ["swords", 1], )" + std::string(price) + "}";
}

TEST(PaidAnswers, OneForBookmarksActsOnlyOncePaid) {
    AppOnPage refused(sword(R"("paid_answer": ["Меч", 2])"));
    refused.tap("Взять меч");
    refused.tap("Нет");
    expectTaken(refused, false);
    EXPECT_EQ(refused.m().profile.savesCount(), 5);

    // The reader starts with 5 bookmarks. A price of 2 leaves 3; a price of -10 costs one and
    // leaves 4, so a negative price cannot add bookmarks.
    for (const auto& [price, left] : {std::pair{"2", 3}, {"-10", 4}}) {
        AppOnPage app(sword(R"("paid_answer": ["Меч", )" + std::string(price) + "]"));
        app.tap("Взять меч");
        app.tap("Да");
        expectTaken(app, true);
        EXPECT_EQ(app.m().profile.savesCount(), left);
    }
}

TEST(PaidAnswers, OneForAnAdAsksFirstAndActsAfterTheAd) {
    AppOnPage app(sword(R"("authorsAd": "меч")"));
    app.tap("Взять меч");
    EXPECT_TRUE(app.shows("предлагает вознаграждение меч за просмотр"));
    app.tap("Да");
    // Agreeing only starts the ad; the answer acts once it has ended.
    expectTaken(app, false);
    app.wait(2500ms);
    expectTaken(app, true);
}

TEST(PaidAnswers, AnAdThatNeverLoadsBringsThePageBackUncalculated) {
    struct SilentNetwork : AdNetwork {
        void init() override {}
        void load(AdType) override {}
        void show(AdType) override {}
        bool isLoaded(AdType) const override { return false; }
    };
    AppOnPage app(sword(R"("showAd": true)") + R"(, {"calculate": true, "var_add": ["shown", 1]})");
    // Swapped in before the tap, so that the ad is asked of a network that never reports it
    // loaded.
    app.m().ads.adNetwork = std::make_unique<SilentNetwork>();
    app.tap("Взять меч");
    app.wait(25s);
    expectTaken(app, false);
    EXPECT_TRUE(app.shows("Взять меч"));
    // Counted when the page first came up; its return after the failed ad must not count again.
    EXPECT_EQ(variable(app, "shown"), Value(1));
}

TEST(PaidAnswers, OneForRunesShowsItsPriceAndAsks) {
    AppOnPage app(sword(R"("costV2": [1001, 25])"));
    EXPECT_TRUE(app.shows("25") && app.showsImage("runes2-md.png"));
    app.tap("Взять меч");
    app.answerAlert("Отмена");
    expectTaken(app, false);
    // A cancelled purchase leaves the answer on the page, ready to be tapped again.
    app.tap("Взять меч");
    app.answerAlert("Купить");
    expectTaken(app, true);
}

}  // namespace
}  // namespace moon::test

/*
 * Covers how cards are earned, announced, stored and drawn. A card is named by its book and its
 * generation; reading a larger share of a book earns further generations, and each new card is
 * announced by its own popup. The later tests skip the reading and hand cards over directly, then
 * look at the stored hand or at a card drawn on the screen.
 */
#include <gtest/gtest.h>

#include "economy/cards/cards_game.h"
#include "economy/market.h"
#include "economy/notices.h"
#include "engine/stories.h"

namespace moon::test {
namespace {

constexpr BookId kBookWithCards = 1002;
constexpr std::string_view kNewCard = "Вы получили карту:";

/// Pages 1 to 3 are three eighths of it.
constexpr std::string_view kEightPages = R"([
    {"id": 1, "text": "Старт.", "answers": [{"id": 2, "text": "Лететь"}]},
    {"id": 2, "text": "Орбита.", "answers": [{"id": 3, "text": "Дальше"}]},
    {"id": 3, "text": "Станция.", "answers": [{"id": 4, "text": "Шлюз"}]},
    {"id": 4, "text": "Коридор.", "answers": [{"id": 5}, {"id": 6}, {"id": 7}, {"id": 8}]},
    {"id": 5, "text": "5"}, {"id": 6, "text": "6"}, {"id": 7, "text": "7"}, {"id": 8, "text": "8"}])";

using Generations = std::vector<int>;

TEST(Cards, AreEarnedByReadingAndShownOneAfterAnotherOnce) {
    AppSetup setup = library();
    setup.vault = {{storyNameOf(kBookWithCards), std::string(kEightPages)}};
    TestApp app(setup);
    Main& m = app.m();
    m.stories.openBook(kBookWithCards);
    m.stories.loadStoryFromVault();
    app.wait(10s);
    EXPECT_EQ(m.cardsGame.leftCardsOfBook(kBookWithCards), (Generations{1, 2, 3}));

    // Pages 1, 2 and 3 are now read, 3 / 8 = 37.5 percent, which earns generation 1 alone.
    for (const std::string_view answer : {"Лететь", "Дальше"}) app.tap(answer);
    app.press(Key::Escape);
    EXPECT_TRUE(app.shows(kNewCard) && app.showsImage("1002_1.jpg")) << app.describeScreen();
    EXPECT_EQ(m.cardsGame.leftCardsOfBook(kBookWithCards), (Generations{2, 3}));
    app.wait(3s);

    // "Лететь" belongs to page 1, so the reader walks the same pages again, and they add nothing
    // to the share read. Page 4 brings it to 4 / 8 = 50 percent, which earns generations 2 and 3
    // together. Their popups must not overlap: 2 comes first, and 3 is up four seconds later.
    for (const std::string_view answer : {"Лететь", "Дальше", "Шлюз"}) app.tap(answer);
    app.press(Key::Escape);
    EXPECT_TRUE(app.showsImage("1002_2.jpg"));
    EXPECT_FALSE(app.showsImage("1002_3.jpg"));
    app.wait(4s);
    EXPECT_TRUE(app.showsImage("1002_3.jpg"));
    app.wait(3s);
    EXPECT_FALSE(app.waitFor(kNewCard, 3s));
    EXPECT_EQ(m.cardsGame.getMyCardsData().size(), 3);
}

TEST(Cards, SurviveARestartWithGapsAndNeedNoOverlayInTheSingleBookEdition) {
    TestApp app(singleBook(kMarket));
    EXPECT_EQ(app.m().cardsGame.cardsList().size(), 57);
    // Just the first two pairs are cards that exist; generation 4 of book 1002 and book 1001,
    // which has no cards, are ignored. The hand is listed by book, so 1002 comes before 1003
    // although it was given later.
    for (const auto& [book, generation] : {std::pair{1003, 3}, {1002, 1}, {1002, 4}, {1001, 1}}) {
        app.m().cardsGame.checkCardAndGiveToPlayer(book, generation);
    }
    EXPECT_FALSE(app.m().notices.overlays.comment_shows_now());

    app.crashAndRestart();
    std::vector<std::string> covers;
    for (const Card& card : app.m().cardsGame.getMyCardsData()) covers.push_back(card.cover());
    EXPECT_EQ(covers, (std::vector<std::string>{"cards/1002_1.jpg", "cards/1003_3.jpg"}));
    EXPECT_EQ(app.m().cardsGame.leftCardsOfBook(1001), Generations{});
    EXPECT_FALSE(app.m().cardsGame.drawCard(app.root(), 1003, 1));
}

TEST(Cards, FlipOnceForAQuickDoubleTapAndKeepTheirScale) {
    TestApp app(singleBook(kMarket));
    // Without a reaction time the second tap comes 250 ms after the first, while the card is still
    // turning. It must be ignored, or the card would turn back and show its picture again.
    app.setReactionTime(0ms);
    app.m().cardsGame.checkCardAndGiveToPlayer(kBookWithCards, 1);
    const Group card = app.m().cardsGame.drawCard(app.root(), kBookWithCards, 1);
    card.setPosition(360, 640);
    card.setScale(0.7);

    app.tap(card);
    app.wait(250ms);
    app.tap(card);
    app.wait(1s);
    EXPECT_TRUE(app.shows("Атака: 1\n\nСтихия: Ножницы\n(+2 атаки против Бумага)\n(-2 атаки против Камень)"));
    EXPECT_FALSE(app.showsImage("1002_1.jpg"));
    // The scale that the caller set must be there again after the turn, not 1.
    EXPECT_DOUBLE_EQ(card.xScale(), 0.7);

    app.tap(card);
    app.wait(1s);
    EXPECT_TRUE(app.showsImage("1002_1.jpg") && !app.shows("Стихия"));
}

}  // namespace
}  // namespace moon::test

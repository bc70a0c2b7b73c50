/*
 * Kills and restarts the app at 31 moments after the paying tap, from 0 to 600 ms, for an answer
 * with a price and for a bookmark slot that is overwritten. Each round builds a new app from the
 * same documents, pays, lets the chosen time pass and crashes. What the restarted app holds is
 * then compared with the bookmarks left, so that goods and payment must have been stored together
 * or not at all.
 */
#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/storage.h"
#include "economy/slots/save_slots.h"
#include "engine/engine.h"
#include "support/app/test_app.h"

// The app dies at each moment of a purchase with bookmarks, and starts again.
namespace moon::test {
namespace {

/// From the last tap until everything bought has been stored.
constexpr Milliseconds kWindow = 600ms;
constexpr Milliseconds kStep = 20ms;

constexpr std::string_view kShop = R"([
  {"id": 1, "text": "Лавка.", "answers": [
    {"id": 2, "text": "Купить ключ", "paid_answer": ["Ключ", 1], "var_add": ["keys", 1]}]},
  {"id": 2, "text": "Подвал.", "answers": [{"id": 1, "text": "Наверх"}]}])";

constexpr std::string_view kSlot = "story1001_save1_У двери";

struct Purchase {
    std::string_view name;
    /// Taps up to the one that pays.
    void (*pay)(TestApp&);
    /// Looks at the app that has started again.
    bool (*delivered)(const TestApp&);
};

void buyKey(TestApp& app) {
    app.tap("Купить ключ");
    // Set only now, so that the time until death is counted from the tap that pays.
    app.setReactionTime(0ms);
    app.tap("Да");
}

// Page and variable have to agree: page 2 needs keys to be 1, and any other page needs keys to
// have no value yet.
bool hasKey(const TestApp& app) {
    const bool moved = app.m().book.currentPage == 2;
    EXPECT_EQ(app.m().variables.get("keys"), moved ? Value(1) : Value()) << "the page without its effects";
    return moved;
}

void saveSlot(TestApp& app) {
    app.m().slots.saveProgress();
    app.wait(1s);
    app.tap("У двери");
    app.tap("Сохраниться за закладку");
    app.setReactionTime(0ms);
    app.tap("Да");
}

// The slot starts with gold in its vars, so their absence tells that the old content has been
// replaced.
bool slotSaved(const TestApp& app) {
    return app.m().storage.loadJson(kSlot)["vars"].isNil();
}

const Purchase kPurchases[] = {
    {"paid answer", buyKey, hasKey},
    {"slot", saveSlot, slotSaved},
};

TEST(Payments, AreStoredWithWhatTheyBuyWheneverTheAppDies) {
    for (const auto& [name, pay, delivered] : kPurchases) {
        for (Milliseconds death = 0ms; death <= kWindow; death += kStep) {
            SCOPED_TRACE(testing::Message() << name << ", " << death.count() << " ms");
            AppSetup setup = singleBook(kShop);
            setup.documents["profile"] = R"({"userIdGen3": "reader", "savesCount": 2})";
            setup.documents[std::string(kSlot)] = R"({"pagesStack": [1], "vars": {"gold": 7}})";
            TestApp app(setup);
            pay(app);
            app.wait(death);
            app.crashAndRestart();
            const bool bought = delivered(app);
            EXPECT_EQ(app.m().profile.savesCount(), bought ? 1 : 2);
            // Without this line a purchase that never goes through would pass, as two bookmarks
            // and no goods agree at every moment.
            EXPECT_TRUE(bought || death < kWindow) << "nothing was bought at all";
        }
    }
}

}  // namespace
}  // namespace moon::test

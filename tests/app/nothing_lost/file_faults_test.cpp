#include <gmock/gmock.h>

#include <set>

#include "core/profile.h"
#include "documents.h"
#include "economy/slots/save_slots.h"
#include "engine/engine.h"
#include "online/server/reader_requests.h"
#include "script/json.h"
#include "support/app/test_app.h"
#include "support/engine/test_engine.h"
#include "support/screen_search.h"

// Each file operation of an action fails in turn, and then the app dies and starts again.
namespace moon::test {
namespace {

using testing::AnyOf;
using testing::Ge;
using testing::Le;

/// Long enough for every waiting backup twin to be written.
constexpr Milliseconds kTwinsWritten = 15s;

constexpr std::string_view kBook = R"([
    {"id": 1, "text": "Прихожая", "answers": [{"id": 2, "text": "Открыть дверь", "var_set": ["gold", 1]}]},
    {"id": 2, "text": "Коридор", "answers": [{"id": 3, "text": "Идти", "var_add": ["gold", 1, "global steps", 1]},
        {"id": 3, "text": "Купить проход", "paid_answer": ["Проход", 1], "var_add": ["gold", 1]}]},
    {"id": 3, "text": "Кухня", "answers": [{"id": 2, "text": "Вернуться"}, {"id": 1, "text": "Домой"}]}])";

constexpr BookId kOwnBook = 7001;

/// Saved each second, whatever the story, and so left out of it.
constexpr std::string_view kTimeInApp = ReaderRequests::kTotalTimeInApp;

struct Story {
    std::string name;
    AppSetup (*setup)();
    /// Brings a new installation to where the faults begin.
    void (*prepare)(TestApp&);
    void (*act)(TestApp&);
    /// Looks at the app that has started again.
    void (*expectNothingLost)(TestApp&);
    /// Looks at the files that the failures left, before anything reads them.
    void (*expectDocuments)(const Documents&) = nullptr;
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << story.name;
}

AppSetup reader() {
    return singleBook(kBook);
}

void enterCorridor(TestApp& app) {
    app.tap("Открыть дверь");
}

/// The next page splits the history into parts.
void enterCorridorForThe500thTime(TestApp& app) {
    enterCorridor(app);
    History& history = app.m().history;
    history.clear();
    while (history.size() < PART_STACK_SIZE) history.push(3 - history.size() % 2);
    app.m().progress.save();
}

void turnPage(TestApp& app) {
    app.tap("Идти");
}

/// The next page empties a history that is in parts.
void enterKitchenWithALongHistory(TestApp& app) {
    enterCorridorForThe500thTime(app);
    turnPage(app);
}

void expectOldOrNewPage(TestApp& app) {
    EXPECT_TRUE(app.shows("Коридор") || app.shows("Кухня")) << app.describeScreen();
    EXPECT_THAT(app.m().variables.get("gold"), AnyOf(Value(1), Value(2)));
}

void expectWholeHistory(TestApp& app) {
    expectOldOrNewPage(app);
    EXPECT_GE(app.m().history.size(), PART_STACK_SIZE);
}

void buyPassage(TestApp& app) {
    app.tap("Купить проход");
    app.tap("Да");
}

void expectPaymentWithWhatItBought(TestApp& app) {
    expectOldOrNewPage(app);
    const bool bought = app.shows("Кухня") || app.m().variables.get("gold") == Value(2);
    // Stored between the book and the payment, the passage is free.
    EXPECT_THAT(app.m().profile.savesCount(), Ge(bought ? 1 : 2)) << "A bookmark has bought nothing.";
    EXPECT_THAT(app.m().profile.savesCount(), Le(2));
}

void expectOldOrNewHistory(TestApp& app) {
    EXPECT_THAT(app.m().history.size(), AnyOf(testing::Le(1), Ge(PART_STACK_SIZE)));
}

/// Parts are read before the single file, so while they stand it must not hold the new history.
void expectNoHiddenHistory(const Documents& left) {
    if (!left.contains("story1001pagesStack_part1") || !left.contains("story1001pagesStack")) return;
    Lua lua;
    EXPECT_GT(json::decode(lua, left.at("story1001pagesStack")).asTable().size(), PART_STACK_SIZE)
        << "the new history is written, and the old one is what a start finds";
}

AppSetup readerWithSlot() {
    AppSetup setup = reader();
    setup.documents["story1001_save1_У двери"] = R"({"pagesStack": [2], "vars": {"gold": 7}})";
    return setup;
}

void chooseSlot(TestApp& app) {
    enterCorridor(app);
    turnPage(app);
    app.m().slots.saveProgress();
    app.wait(1s);
    app.tap("У двери");
    app.tap("Сохраниться за закладку");
}

void expectOldOrNewSlot(TestApp& app) {
    app.m().slots.loadProgress();
    app.wait(1s);
    // Where the old slot could not be removed, the new one stands above it.
    const auto nodes = nodesOnScreen(app->scene);
    const auto slot =
        std::ranges::find(nodes, "У двери", [](const Node& node) { return node.as<Text>().text(); });
    ASSERT_NE(slot, nodes.end()) << app.describeScreen();
    app.tap(*slot);
    app.tap("Да");
    const bool saved = app.m().variables.get("gold") == Value(2);
    EXPECT_TRUE(saved || app.m().variables.get("gold") == Value(7));
    EXPECT_TRUE(app.shows(saved ? "Кухня" : "Коридор")) << app.describeScreen();
    EXPECT_THAT(app.m().profile.savesCount(), Ge(saved ? 1 : 2)) << "A bookmark has bought nothing.";
}

/// Leaves a timed save pending, with an edit in part 1 and new pages that fill part 2 and begin part 3.
void editBookInParts(TestApp& app) {
    app.openAsAuthor(chainOfPages(999), kOwnBook);
    app.m().stories.saveStory(Save::Hard);
    app.m().sandbox.runDeployLua(R"(
        pages[2].text = "Правка"
        for page = 1, 2 do newPage{id = getNewId(), text = "Новая", answers = {}} end
        saveStory())");
}

void expectEveryPage(TestApp& app) {
    const Pages pages = app.m().bookFiles.readStored(kOwnBook);
    ASSERT_THAT(pages.count(), AnyOf(999, 1001));
    for (PageId id = 1; id <= pages.count(); ++id) ASSERT_EQ(pages.page(id).id(), id);
    EXPECT_THAT(pages.page(2).text(), AnyOf("Страница 2", "Правка"));
}

const Story kStories[] = {
    {"PageTurn", reader, enterCorridor, turnPage, expectOldOrNewPage},
    {"PageTurnThatSplitsTheHistory", reader, enterCorridorForThe500thTime, turnPage, expectWholeHistory},
    {"PaidAnswer", reader, enterCorridor, buyPassage, expectPaymentWithWhatItBought},
    {"PageOneThatEmptiesAHistoryInParts", reader, enterKitchenWithALongHistory,
     [](TestApp& app) { app.tap("Домой"); }, expectOldOrNewHistory, expectNoHiddenHistory},
    {"SlotOverwrite", readerWithSlot, chooseSlot, [](TestApp& app) { app.tap("Да"); }, expectOldOrNewSlot},
    {"TimedSave", library, editBookInParts, [](TestApp& app) { app.wait(45s); }, expectEveryPage},
    {"HardSave", library, editBookInParts, [](TestApp& app) { app.m().stories.saveStory(Save::Hard); },
     expectEveryPage},
};

enum class Failure { OfOneOperation, FromThenOn };

class FileFaults : public testing::TestWithParam<std::tuple<Story, Failure>> {
protected:
    const Story& story = std::get<Story>(GetParam());

    /// Plays the story up to the crash. `allows` is given the number of each file operation, from 1.
    void play(const std::function<bool(int)>& allows) {
        AppSetup setup = story.setup();
        setup.documents["sv_version"] = std::to_string(CURRENT_VERSION);
        // What a new installation would draw at random.
        setup.documents["onceFixedRandomSeed"] = "1";
        setup.documents["profile"] = R"({"userIdGen3": "reader", "savesCount": 2})";
        app.emplace(setup);
        story.prepare(*app);
        app->wait(kTwinsWritten);

        operations = 0;
        app->platform().files.setGate([&](FileOperation, std::string_view name) {
            return name.starts_with(kTimeInApp) || allows(++operations);
        });
        story.act(*app);
        app->wait(kTwinsWritten);
        app->platform().files.setGate({});
    }

    Documents documents() const { return documentsIn(app->directories().documents); }

    std::optional<TestApp> app;
    int operations = 0;
};

TEST_P(FileFaults, LeaveEveryFileOldOrNewAndLoseNothing) {
    // What each file holds at some time when nothing fails.
    std::map<std::string, std::set<std::string>> versions;
    Documents before;
    const auto noteVersions = [&](int operation) {
        if (operation == 1) before = documents();
        for (const auto& [name, text] : documents()) versions[name].insert(text);
        return true;
    };
    play(noteVersions);
    noteVersions(0);
    const Documents after = documents();
    const int count = operations;
    ASSERT_GT(count, 0);

    const bool once = std::get<Failure>(GetParam()) == Failure::OfOneOperation;
    for (int failing = 1; failing <= count && !HasFailure(); ++failing) {
        SCOPED_TRACE(testing::Message() << "Operation " << failing << " of " << count << " fails");
        play([&](int operation) { return once ? operation != failing : operation < failing; });

        const Documents left = documents();
        if (story.expectDocuments) story.expectDocuments(left);
        for (const auto& [name, text] : left) {
            if (name.starts_with(kTimeInApp)) continue;
            EXPECT_TRUE(versions[name].contains(text)) << name << " holds " << text.substr(0, 500);
        }
        for (const auto& [name, text] : before)
            EXPECT_TRUE(left.contains(name) || !after.contains(name)) << name;

        app->crashAndRestart();
        // A new file that could not be written comes back from its twin, with a notice.
        if (app->shows("Загрузка резервной версии")) app->tap("Ок");
        EXPECT_FALSE(app->shows("Ошибка")) << app->describeScreen();
        EXPECT_EQ(app->m().profile.userIdGen3(), "reader");
        story.expectNothingLost(*app);
    }
}

INSTANTIATE_TEST_SUITE_P(Of, FileFaults,
                         testing::Combine(testing::ValuesIn(kStories),
                                          testing::Values(Failure::OfOneOperation, Failure::FromThenOn)),
                         [](const auto& info) {
                             const bool once = std::get<Failure>(info.param) == Failure::OfOneOperation;
                             return std::get<Story>(info.param).name + (once ? "Once" : "FromThenOn");
                         });

}  // namespace
}  // namespace moon::test

#include <gmock/gmock.h>

#include <QProcess>
#include <csignal>
#include <fstream>
#include <thread>

#include "core/profile.h"
#include "documents.h"
#include "engine/engine.h"
#include "script/json.h"
#include "support/app/test_app.h"
#include "support/engine/test_engine.h"
#include "support/project_paths.h"

// The real executable is killed, in real time, while a book turns its own pages and saves itself.
namespace moon::test {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 4;
constexpr auto kPatience = 60s;
constexpr int kLongestLifeMs = 700;

/// A step stamps a page in each part, moves the book's end across the edge of part 2, saves the book,
/// timed or hard, and turns the page.
constexpr std::string_view kScript = R"(function lua_do()
    if type(running) == 'function' then return end
    running = function() end
    while #pages < 999 do newPage{id = getNewId(), text = 'Страница', answers = {}} end
    timers.every(1, function()
        g.step = (g.step or 0) + 1
        for _, id in ipairs{4, 500, 501, 999} do pages[id].text = tostring(g.step) end
        for id = 1000, 1001 do pages[id] = g.step % 2 == 0 and {id = id, text = '', answers = {}} or nil end
        saveStory(g.step % 5 > 0)
        showPage{id = 2 + g.step % 2, transition = 'instant'}
    end)
end)";

/// Each page that comes stamps every entry of the history and lets it cross the part size, one way
/// or the other, and the next page saves it.
constexpr std::string_view kHistoryScript = R"(function lua_do()
    g.step = (g.step or 0) + 1
    for entry = #history, 1, -1 do history[entry] = nil end
    for entry = 1, g.step % 2 == 1 and 600 or 3 do history[entry] = 's' .. g.step end
    if type(running) == 'function' then return end
    running = function() end
    timers.every(1, function() showPage{id = 2 + g.step % 2, transition = 'instant'} end)
end)";

constexpr std::string_view kSlotKey = "story1001_save1_Начало";
constexpr std::string_view kSlot = R"({"pagesStack": [2]})";

std::string restlessBook(std::string_view script) {
    Lua lua;
    const Table start = lua.record({{"id", 1}, {"super_calculate", true}, {"lua_do", script}});
    const Table pages = lua.newTable();
    for (const int id : {1, 2, 3}) {
        pages.append(lua.record({{"id", id}, {"text", "Страница"}, {"answers", lua.list({start})}}));
    }
    return json::encode(pages);
}

class Kills : public testing::Test {
protected:
    explicit Kills(std::string_view script = kScript)
        : bundle_([script] {
              AppSetup setup = singleBook(restlessBook(script));
              setup.startTime = 0ms;
              return setup;
          }()) {
        fs::create_directories(documents_);
        for (const auto& [key, text] : laidDown_) writeDocument(key, text);
        std::ofstream(dir_.path() / "settings.json")
            << R"({"serverAddress": "http://127.0.0.1:1/", "probeAddresses": ["http://127.0.0.1:1/", "http://127.0.0.1:1/"]})";
    }

    /// Starts the app and waits until the book has stored steps of this run.
    bool launch() {
        const int earlier = storedStep();
        app_.setStandardOutputFile(QProcess::nullDevice());
        app_.setStandardErrorFile(QProcess::nullDevice());
        app_.start((binaryDir() / "glass-beacon").c_str(),
                   {"--data-dir", dir_.path().c_str(), "--bundle-dir", bundle_.directories().bundle.c_str(),
                    "--settings", (dir_.path() / "settings.json").c_str()});
        return app_.waitForStarted() && waitUntil([&] { return storedStep() > earlier + 1; }, 10ms);
    }

    /// Writing takes so little of the app's time that a blind kill would seldom meet it.
    bool waitForAWrite() const {
        return waitUntil([file = partialFile()] { return fs::exists(file); }, 0ms);
    }

    /// True when the app died in the middle of a write.
    bool kill() {
        const fs::path partial = partialFile();
        app_.kill();
        EXPECT_TRUE(app_.waitForFinished());
        EXPECT_EQ(app_.exitCode(), SIGKILL) << "The app had ended by itself.";
        return fs::exists(partial);
    }

    /// Asks the app to end, as the system does at a shutdown, and waits until it has.
    void terminate() {
        app_.terminate();
        ASSERT_TRUE(app_.waitForFinished());
        EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app_.exitCode(), 0);
    }

    /// Until the key's backup twin has been written.
    bool waitForTwin(std::string_view key) const {
        return waitUntil([file = documents_ / (std::string(key) + "_backup")] { return fs::exists(file); },
                         10ms);
    }

    Documents documentsLeft() const { return documentsIn(documents_); }

    void writeDocument(std::string_view name, std::string_view text) const {
        std::ofstream(documents_ / name, std::ios::binary | std::ios::trunc) << text;
    }

    int storedStep() {
        const auto text = Files({.bundle = documents_}).read(Directory::Bundle, "story1001globalVars");
        return json::decode(lua_, text.value_or(""))["step"].asInt().value_or(0);
    }

    /// Kills the app again and again, and looks at what each kill left with `expectNothingLost`.
    void killRepeatedly(
        const std::function<void(const TestApp& next, const Documents& left)>& expectNothingLost) {
        const int kills = qEnvironmentVariableIsSet("MOON_KILLS") ? qEnvironmentVariableIntValue("MOON_KILLS")
                                                                  : kDefaultKills;
        Random dice;
        int duringWrites = 0;
        for (int round = 1; round <= kills && !testing::Test::HasFailure(); ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(launch());
            std::this_thread::sleep_for(Milliseconds(dice.between(0, kLongestLifeMs)));
            ASSERT_TRUE(round % 2 == 1 || waitForAWrite());
            if (kill()) ++duringWrites;

            const Documents left = documentsIn(documents_);
            expectFilesWhole(left);
            // A book without the script, so that nothing is saved over what is being looked at.
            AppSetup setup = singleBook(chainOfPages(3));
            setup.documents = left;
            const TestApp next(setup);
            EXPECT_TRUE(next.shows("Страница 2") || next.shows("Страница 3")) << next.describeScreen();
            EXPECT_FALSE(next.shows("Ошибка")) << next.describeScreen();
            EXPECT_EQ(next.m().profile.userIdGen3(), "reader");
            EXPECT_EQ(left.at(std::string(kSlotKey)), kSlot);
            expectNothingLost(next, left);
        }
        std::cout << kills << " kills, " << duringWrites << " of them during a write, in " << storedStep()
                  << " steps\n";
    }

    void expectWholeBook(const TestApp& next) {
        EXPECT_GE(next.m().history.size(), std::exchange(historySize_, next.m().history.size() - 1));
        const Pages pages = next.m().bookFiles.readStored(Edition::kGlassBeacon);
        ASSERT_TRUE(pages.count() == 999 || pages.count() == 1001) << pages.count();
        for (PageId id = 1; id <= pages.count(); ++id) ASSERT_EQ(pages.page(id).id(), id);
        for (const auto& [first, last] : {std::pair(4, 500), std::pair(501, 999)}) {
            EXPECT_EQ(pages.page(first).text(), pages.page(last).text());
            // A timed save waits, but the next step's hard one does not.
            EXPECT_GE(Value(pages.page(first).text()).toInt(), storedStep() - 1);
        }
    }

    /// The history of one step, and of none older than the single file holds.
    void expectOneHistory(const TestApp& next, const Documents& left) {
        const Table history = next.m().history.pagesStack();
        const std::string stamp = history[1].textForm();
        ASSERT_TRUE(stamp.starts_with('s')) << json::encode(history);
        int stamped = 1;
        while (history[stamped + 1].textForm() == stamp) ++stamped;
        const int step = std::stoi(stamp.substr(1));
        EXPECT_EQ(stamped, step % 2 == 1 ? 600 : 3);
        // Then the page of that step, and the page that the next start has come to, when that is another.
        EXPECT_THAT(history.size() - stamped, testing::AnyOf(1, 2)) << json::encode(history);

        const auto single = left.find("story1001pagesStack");
        if (single == left.end()) return;
        const std::string written = json::decode(lua_, single->second)[1].textForm();
        EXPECT_GE(step, std::stoi(written.substr(1))) << "an older history came back";
    }

    /// What the test lays down before the first start.
    const Documents laidDown_ = {{"profile", R"({"userIdGen3": "reader", "language": "ru"})"},
                                 {std::string(kSlotKey), std::string(kSlot)},
                                 {"sv_version", std::to_string(CURRENT_VERSION)}};

private:
    void expectFilesWhole(const Documents& left) {
        for (const auto& [name, text] : left) {
            const bool isJson = text.starts_with('[') || text.starts_with('{');
            EXPECT_TRUE(isJson ? json::decode(lua_, text).isTable()
                               : !text.empty() || name.find("cover") != name.npos)
                << name << " is cut short";
        }
    }

    static bool waitUntil(const std::function<bool()>& done, Milliseconds pause) {
        const auto limit = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(pause);
        }
        return true;
    }

    fs::path partialFile() const { return documents_ / (".partial-" + std::to_string(app_.processId())); }

    /// Lends the real app a bundle with the restless book in it.
    TestApp bundle_;
    TempDir dir_;
    fs::path documents_ = dir_.path() / "documents";
    Lua lua_;
    QProcess app_;
    int historySize_ = 0;
};

TEST_F(Kills, LoseNoPageSlotOrProfile) {
    killRepeatedly([this](const TestApp& next, const Documents&) { expectWholeBook(next); });
}

class HistoryKills : public Kills {
protected:
    HistoryKills() : Kills(kHistoryScript) {}
};

TEST_F(HistoryKills, LeaveTheOldOrTheNewHistoryAsItCrossesThePartSize) {
    killRepeatedly([this](const TestApp& next, const Documents& left) { expectOneHistory(next, left); });
}

TEST_F(Kills, ASigtermLeavesEveryTwinEqualToItsKey) {
    Random dice;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(launch());
        std::this_thread::sleep_for(Milliseconds(dice.between(0, kLongestLifeMs)));
        terminate();
        const Documents left = documentsLeft();
        for (const auto& [key, text] : left) {
            if (key.ends_with("_backup")) continue;
            const auto twin = left.find(key + "_backup");
            // What the test laid down and the app never saved has no twin.
            if (twin == left.end() && laidDown_.contains(key) && laidDown_.at(key) == text) continue;
            ASSERT_NE(twin, left.end()) << key;
            EXPECT_EQ(twin->second, text) << key;
        }
    }
}

TEST_F(Kills, AGarbledPageNumberIsTakenFromItsTwinAndWrittenBack) {
    constexpr std::string_view kPlace = "story1001currentPage";
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForTwin(kPlace));
    kill();
    writeDocument(kPlace, "\x7f\x03garbled");

    AppSetup setup = singleBook(chainOfPages(3));
    setup.documents = documentsLeft();
    const std::string place = setup.documents.at(std::string(kPlace) + "_backup");
    ASSERT_TRUE(place == "2" || place == "3") << place;
    TestApp next(setup);
    EXPECT_TRUE(next.shows("Страница " + place)) << next.describeScreen();
    EXPECT_TRUE(next.waitFor("Сохранение в файле story1001currentPage повреждено."));
    next.wait(5s);
    EXPECT_EQ(next.platform().files.read(Directory::Documents, kPlace), place);
    EXPECT_EQ(next.platform().files.read(Directory::Documents, std::string(kPlace) + "_backup"), place);
}

}  // namespace
}  // namespace moon::test

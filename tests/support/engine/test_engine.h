#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "support/core/test_core.h"

namespace moon::test {

/// Stands in for the layers above the engine: answers what the test has set and records what it is asked.
class FakePorts : public port::Presentation,
                  public port::Shell,
                  public port::SideMenus,
                  public port::Server,
                  public port::Catalogue,
                  public port::Rewards {
public:
    Ports ports() { return {*this, *this, *this, *this, *this, *this}; }

    /// How often an operation was called: "showMainMenu", or with its arguments, "addExp 8".
    int count(std::string_view call) const;

    bool online = true;
    bool myBooksList = false;
    bool catalogueShown = false;
    bool locked = false;
    BusyHold take;
    IdSource takes;
    Point scroll;
    /// What a request for comments is answered with, at once. No table is a failure.
    Table comments;
    /// Runs in place of the drawing of a page.
    Callback onDraw;

    std::vector<std::string> calls;
    std::vector<PageDrawArgs> draws;
    std::vector<Arrival> arrivals;
    std::vector<PageMenu> layouts;
    /// The completions of the uploads that were started.
    std::vector<std::function<void(UploadResult)>> uploads;

    void drawPodlojka(const Group&) override { calls.emplace_back("drawPodlojka"); }
    bool drawPageFunc(const PageDrawArgs& args) override;
    void transition(Arrival kind, const Group&) override { arrivals.push_back(kind); }
    void newGoAway(Leaving, const Group& view) override;
    Point scrollPosition() const override { return scroll; }
    void clearAnswerObjs() override { calls.emplace_back("clearAnswerObjs"); }
    void cancelFixEditGroupTimers() override { calls.emplace_back("cancelFixEditGroupTimers"); }
    void cancelUpdateTimers() override { calls.emplace_back("cancelUpdateTimers"); }

    BusyHold isntLocked() override {
        if (std::exchange(locked, true)) return {};
        return take = BusyHold(takes.next());
    }
    void lockOut(BusyHold hold) override {
        if (hold == take) locked = false;
    }
    void setBlack(const std::string& link, Directory) override { record("setBlack", link); }
    void showMainMenu() override { calls.emplace_back("showMainMenu"); }
    void loadExactQuestWithoutInfo(BookId book) override { record("loadExactQuestWithoutInfo", book); }
    void networkDiagWindow() override { calls.emplace_back("networkDiagWindow"); }

    void applyLayout(PageMenu layout) override { layouts.push_back(layout); }
    void redrawLeftMenu() override { calls.emplace_back("redrawLeftMenu"); }
    void drawRightSideMenu(const Value& pageId) override { record("drawRightSideMenu", pageId); }
    void resetRightSideMenu() override { calls.emplace_back("resetRightSideMenu"); }

    void checkInternet() override { calls.emplace_back("checkInternet"); }
    bool internetAvailable() const override { return online; }
    void markServerNotAvailable() override { calls.emplace_back("markServerNotAvailable"); }
    void loadComments(BookId, std::function<void(Table)> done) override { done(comments); }
    void updateExactBook(const OpenBook&, BusyHold, std::function<void(UploadResult)> done) override {
        uploads.push_back(std::move(done));
    }

    bool isMyBooksList() const override { return myBooksList; }
    bool hasBooksGroup() const override { return catalogueShown; }
    void refreshBooksGroup() override { catalogueShown = false; }
    void getOutbooksGroup() override { calls.emplace_back("getOutbooksGroup"); }

    void addExp(double amount) override { record("addExp", amount); }
    void checkCardAndGiveToPlayer(BookId, int generation) override { record("giveCard", generation); }
    void logEvent(const std::string& name, const Value& page) override { record("logEvent " + name, page); }

private:
    void record(const std::string& name, const Value& argument) {
        calls.push_back(name + " " + argument.textForm());
    }
};

/// A book file in which each page leads to the next, and the last one back to page 1.
std::string chainOfPages(int count);

/// A running `Engine` on a `TestCore`, with the book `kBook` open and without pages.
class TestEngine : public TestCore {
public:
    static constexpr BookId kBook = Edition::kGlassBeacon;

    explicit TestEngine(const TestCoreOptions& options = {});

    Engine& engine() const { return *engine_; }
    Engine* operator->() const { return engine_.get(); }

    /// Kills the run and starts another on the same files.
    void restart();

    /// Gives the open book the pages of this JSON text. Nothing is shown or saved.
    void setPages(std::string_view json);
    /// Makes the open book the user's own and switches author mode on.
    void becomeAuthor();
    /// Shows the page and waits until the change is over.
    void visit(PageRef page);

    Value json(std::string_view text) const;
    Answer answer(std::string_view text) const { return Answer(json(text).asTable()); }

    FakePorts above;

private:
    void start();

    std::unique_ptr<Engine> engine_;
};

}  // namespace moon::test

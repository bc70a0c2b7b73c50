/*
 * Exercises the app's own dialogs and the platform's alerts on a test core. The fixture requests a
 * dialog, waits until it is drawn and then reads texts, pixels and recorded events. Much depends
 * on time: a dialog opens a moment after its request, an answer acts after a delay, and further
 * taps are ignored for a while, so the waits between steps are part of what is tested. Other tests
 * follow what lies behind a dialog or an alert, such as inputs, the back key and the wheel.
 */
#include "core/ui/dialogs.h"

#include <gmock/gmock.h>

#include "platform/alerts.h"
#include "support/core/test_core.h"

namespace moon::test {
namespace {

class DialogsTest : public testing::Test {
protected:
    void open(DialogOptions options, DialogStyle style = DialogStyle::App) {
        dialogs.showMessage(std::move(options), style);
        // Long enough for the dialog to be drawn, which takes more than 149 ms.
        app.wait(300ms);
    }

    void openFromScript(std::string_view record) {
        // Script functions in the record become callbacks through the host, so the dialog can call
        // them like any other action.
        const auto wrap = [this](const Value& function) { return app.host.scriptCallback(function); };
        open(readDialogOptions(app.evaluate(record), wrap), DialogStyle::Book);
    }

    /// The colour of the panel just inside its left edge, level with the text.
    Color besides(std::string_view text) {
        return app.pixelAt({45, app.findText(text).contentBounds().center().y});
    }

    TestCore app{{.platform = {.bundle = shippedBundle()}}};
    // Refers into app, so it has to be declared after it.
    Dialogs& dialogs = app->dialogs;
    std::vector<std::string> events;
    Callback note(const char* event) {
        // Only the pointer is captured, so the event has to be a string literal or something else
        // that lives as long.
        return [this, event] { events.emplace_back(event); };
    }
};

TEST_F(DialogsTest, ComeOneAtATimeInTheOrderOfTheirRequests) {
    for (const char* header : {"Первый", "Второй", "Третий"}) dialogs.showMessage({.header = header});
    // Just before the first dialog is due, nothing may be on the screen.
    app.wait(149ms);
    EXPECT_TRUE(app.visibleTexts().empty());
    app.wait(151ms);
    EXPECT_TRUE(app.shows("Первый"));
    EXPECT_FALSE(app.shows("Второй"));

    // One that slips in between two is drawn first, and the one that was due goes last.
    dialogs.removeMessage();
    dialogs.showMessage({.header = "Срочный"});
    app.wait(150ms);
    // "Второй" was next, but the urgent one takes its turn and "Третий" stays ahead of it.
    for (const char* header : {"Срочный", "Третий", "Второй"}) {
        EXPECT_TRUE(app.waitFor(header, 300ms)) << header;
        app.answerDialog("Ок");
    }
    // The layer of the dialogs is empty again after the last one.
    EXPECT_EQ(app->zr_interface.layer(5).childCount(), 0);
}

TEST_F(DialogsTest, AnAnswerActsAfter200msAndTapsWithin500msAreIgnored) {
    open({.answers = {{.text = "Остаться", .pressListener = note("stay")},
                      {.text = "Уйти", .afterClose = note("go")}}});
    app.tap("Остаться");
    app.wait(100ms);
    EXPECT_TRUE(events.empty());
    // This tap comes 100 ms after the first one and must be lost, so only "stay" is recorded a
    // second later.
    app.tap("Уйти");
    app.wait(1s);
    // A pressListener leaves the dialog open, as "Уйти" can still be found below. An answer with
    // afterClose closes it.
    EXPECT_THAT(events, testing::ElementsAre("stay"));

    // Taps beside the caption, since the whole row takes the tap.
    app.tapAt({45, app.findText("Уйти").contentBounds().center().y});
    app.wait(200ms);
    EXPECT_THAT(events, testing::ElementsAre("stay", "go"));
    EXPECT_FALSE(dialogs.activeMessage());
}

TEST_F(DialogsTest, KeepsTapsInputsAndTheBackKeyFromTheScreenBelow) {
    const Group screen = app->zr_interface.newGroup();
    app->zr_interface.newBackdrop(screen, kWhite).onTap(note("screen"));
    const TextInput field =
        app->zr_interface.newTextField(screen, {.x = 360, .y = 50, .width = 300, .height = 60});
    app->back.backButtonFunction = note("back");

    open({.text = "Вопрос"});
    // A page drawn anew behind the dialog does not bring its box above it.
    const TextInput madeMeanwhile =
        app->zr_interface.newTextBox(screen, {.x = 360, .y = 150, .width = 300, .height = 60});
    app.tapAt({360, 1200});
    // The dialog's own handler is in place now. It returns false, and the screen's "back" is not
    // recorded.
    EXPECT_FALSE(app->back.backButtonFunction());
    EXPECT_FALSE(field.visible());
    EXPECT_FALSE(madeMeanwhile.visible());
    EXPECT_TRUE(events.empty());

    app.answerDialog("Ок");
    app.tapAt({360, 1200});
    app->back.backButtonFunction();
    // Both inputs come back with the close, the one made behind the dialog as well.
    EXPECT_TRUE(field.visible());
    EXPECT_TRUE(madeMeanwhile.visible());
    EXPECT_THAT(events, testing::ElementsAre("screen", "back"));
}

TEST_F(DialogsTest, AScreenThatCoversTheInputsKeepsThemHiddenThroughADialogAndKeepsItsOwn) {
    InterfaceKit& kit = app->zr_interface;
    const auto field = [&kit](const Group& parent) {
        return kit.newTextField(parent, {.x = 360, .y = 50, .width = 300, .height = 60});
    };
    const TextInput beneath = field(kit.newGroup());
    const Group menu = kit.newGroupOnLayer(3);
    // The cover hides the inputs outside the menu and leaves alone those inside it, until it is
    // released or the menu is removed.
    InputCover cover = kit.coverInputs(menu);
    const TextInput own = field(menu);
    EXPECT_FALSE(beneath.visible());
    EXPECT_TRUE(own.visible());

    open({.text = "Вопрос"});
    // A dialog hides the menu's own input too. Closing it must bring back this one but not the one
    // beneath.
    EXPECT_FALSE(own.visible());
    app.answerDialog("Ок");
    EXPECT_FALSE(beneath.visible()) << "the menu still covers it";
    EXPECT_TRUE(own.visible());
    // Even a request to show everything does not lift a cover.
    kit.showAllNativeObjects();
    EXPECT_FALSE(beneath.visible());

    // Released while a dialog is open, the inputs wait for the dialog's close.
    open({.text = "Вопрос"});
    cover.release();
    EXPECT_FALSE(beneath.visible());
    app.answerDialog("Ок");
    EXPECT_TRUE(beneath.visible());

    // A cover whose screen is gone covers nothing.
    const Group window = kit.newGroupOnLayer(3);
    const InputCover stale = kit.coverInputs(window);
    // The cover object is still held here, so it is the removal of its group that ends its effect.
    window.remove();
    EXPECT_TRUE(field(kit.newGroup()).visible());
}

TEST_F(DialogsTest, ClosingKeepsTheBackHandlerOfAScreenDrawnMeanwhile) {
    open({});
    // The page behind takes the back key while the dialog is open. Closing must not put the
    // earlier handler back over it.
    app->back.backButtonFunction = note("page");
    dialogs.removeMessage();
    app->back.backButtonFunction();
    EXPECT_THAT(events, testing::ElementsAre("page"));
}

TEST_F(DialogsTest, ClosingEarlyOrTwiceLeavesNothingBehind) {
    const BackHandler before = app->back.backButtonFunction = note("back");
    // With nothing open, this must do nothing.
    dialogs.removeMessage();
    dialogs.showMessage({.text = "Отменён"});
    dialogs.showMessage({.text = "Следующий"});
    // The first call cancels "Отменён" before it is drawn. The second finds none open and must not
    // take "Следующий", which is still waiting its turn.
    dialogs.removeMessage();
    dialogs.removeMessage();
    app.wait(1s);
    EXPECT_FALSE(app.shows("Отменён"));
    EXPECT_TRUE(app.shows("Следующий"));
    app.answerDialog("Ок");
    EXPECT_TRUE(app.visibleTexts().empty());
    // The very handler from before the dialogs is back.
    EXPECT_EQ(app->back.backButtonFunction, before);
}

TEST_F(DialogsTest, ATallOneStartsAtItsTopAndStillClosesAfterATurn) {
    // Eighty line breaks make the dialog taller than the screen, so its button starts below the
    // lower edge.
    open({.header = "Заголовок", .text = std::string(80, '\n')});
    EXPECT_NEAR(app.findText("Заголовок").contentBounds().top, 2.5 * app->screen.shx, 0.5);
    EXPECT_GT(app.findText("Ок").contentBounds().top, app->screen.sh);

    app.turn(Orientation::Landscape);
    app.wait(150ms);
    // After the turn the header is centred on the new width, which shows that the dialog was laid
    // out again.
    EXPECT_NEAR(app.findText("Заголовок").contentBounds().center().x, 640, 0.5);
    app.answerDialog("Ок");
    EXPECT_TRUE(app.visibleTexts().empty());
}

TEST_F(DialogsTest, TheWheelScrollsATallOneAndNothingBehindIt) {
    int turnsBehind = 0;
    app->zr_interface.newBackdrop(app->zr_interface.newGroup(), kWhite).onWheel([&](const WheelEvent&) {
        ++turnsBehind;
        return true;
    });
    open({.header = "Заголовок", .text = std::string(80, '\n')});
    // Looked up anew at each call, as the header moves with the scrolling.
    const auto headerTop = [this] { return app.findText("Заголовок").contentBounds().top; };
    const double top = headerTop();
    const Point middle{app->screen.centerX, app->screen.centerY};

    app.wheel(middle, 400);
    EXPECT_NEAR(headerTop(), top - 400, 0.5);
    // Scrolling back by 1000 after 400 would leave the header 600 too low if nothing stopped it.
    app.wheel(middle, -1000);
    EXPECT_NEAR(headerTop(), top, 0.5) << "it stops at the top";
    EXPECT_EQ(turnsBehind, 0);
}

TEST_F(DialogsTest, OnlyScriptsDialogsTakeTheBooksStyle) {
    app.host.dialogStyle = app.evaluate("{background = {0, 0, 0}, answers = {textColor = {1, 1, 1}}}");
    open({});
    // The book's style is set, but a dialog of the app keeps its black text on light grey.
    EXPECT_EQ(app.findText("Ок").color(), kBlack);
    EXPECT_NEAR(besides("Ок").r, 0.8, 0.02);
    app.answerDialog("Ок");

    openFromScript("{background = {1, 0, 0}}");
    EXPECT_EQ(app.findText("Ок").color(), kWhite);
    // The record asks for red, but the black of the book's style wins.
    EXPECT_EQ(besides("Ок"), kBlack);
    app.answerDialog("Ок");

    // While a script runs, a dialog asked for in the app's style takes the book's as well.
    app.host.inScript = true;
    open({});
    EXPECT_EQ(app.findText("Ок").color(), kWhite);
}

TEST_F(DialogsTest, ARowFlashesUnlessItHasABackground) {
    openFromScript(R"({answers = {
        {text = "Своя", background = {0, 0, 1}, pressListener = function() pressed = "own" end},
        {text = "Простая", pressEffect = {1, 0, 0, 0}, pressListener = function() end}}})");
    app.tap("Своя");
    app.wait(250ms);
    // Shortly after the tap the row still shows its own blue, with no flash over it.
    EXPECT_EQ(besides("Своя"), (Color{0, 0, 1}));
    EXPECT_EQ(app.evaluate("pressed"), Value("own"));

    // Waits out the time in which a second tap would be ignored.
    app.wait(500ms);
    app.tap("Простая");
    app.wait(250ms);
    EXPECT_EQ(besides("Простая"), (Color{1, 0, 0}));
    app.wait(500ms);
    // The flash is over, and the grey of the panel shows again.
    EXPECT_NEAR(besides("Простая").g, 0.8, 0.02);
}

TEST_F(DialogsTest, PicturesAreDrawnAtOnceOrWhenTheyArrive) {
    // This picture is on the device already, so only the one for the row has to be downloaded.
    app.host.picturesOnDevice["http://a.test/panel.png"] = shippedBundle() / "paper.png";
    openFromScript(R"({background = "http://a.test/panel.png",
                       answers = {{text = "Один"}, {text = "Два", background = "http://a.test/row.jpg"}}})");
    EXPECT_NEAR(app.findImage("paper.png").width(), 648, 0.01);
    ASSERT_EQ(app.host.downloads.size(), 1);

    app.host.downloads[0].finish(shippedBundle() / "rock.png");
    EXPECT_NEAR(app.findImage("rock.png").contentBounds().top, app.findText("Два").contentBounds().top, 0.01);
    app.answerDialog("Два");
    // Closing the dialog ends the owner of the download, so a picture that comes later has nothing
    // to be drawn in.
    EXPECT_TRUE(app.host.downloads[0].owner.gone());
}

TEST_F(DialogsTest, ScriptsCannotBreakOrFloodThem) {
    // No table at all, an empty list of answers, fields of the wrong type, and numbers that are
    // NaN or infinite. Each must still give a dialog that "Ок" closes.
    for (const char* record :
         {"5", "{answers = {}}", "{header = {}, text = 7, answers = 'x', background = {'a'}}",
          "{visibility = 0/0, fontSizeForBody = -1/0, textColorForBody = {0/0, 9, -1}}"}) {
        openFromScript(record);
        app.answerDialog("Ок");
        EXPECT_FALSE(dialogs.activeMessage()) << record;
    }

    for (int request = 0; request < 5000; ++request) dialogs.showMessage({}, DialogStyle::Book);
    int shown = 0;
    for (; dialogs.activeMessage(); ++shown) {
        dialogs.removeMessage();
        app.wait(150ms);
    }
    // Of 5000 requests made at once fewer than 200 are shown, so the queue cannot grow without
    // end.
    EXPECT_LT(shown, 200);
}

TEST(NativeAlerts, FillInWhatIsMissingAndRunTheChosenAction) {
    TestCore app;
    app->alerts.showAlert({}, "Текст");
    // A missing title is replaced by the word "empty".
    EXPECT_EQ(app.alert()->title, "empty");
    app.answerAlert("ok");

    std::string outcome;
    const auto ask = [&] {
        // "Нет" has no action and adds nothing to the outcome. The last argument runs only when
        // the alert is dismissed without a choice.
        app->alerts.showAlert("Вопрос", {}, {{"Нет"}, {"Да", [&] { outcome += "yes "; }}},
                              [&] { outcome += "none "; });
    };
    ask();
    app.answerAlert("Нет");
    ask();
    app.answerAlert("Да");
    ask();
    app.dismissAlert();
    EXPECT_EQ(outcome, "yes none ");
}

TEST(NativeAlerts, HideTheInputsWhileOpenAndGiveBackThoseThatShowed) {
    TestCore app;
    InterfaceKit& kit = app->zr_interface;
    const auto field = [&] {
        return kit.newTextField(kit.newGroup(), {.x = 360, .y = 300, .width = 400, .height = 60});
    };
    const TextInput shown = field();
    const TextInput hiddenByItsOwner = field();
    // Hidden before any alert opens, so an alert has to tell this input from those it hides
    // itself.
    hiddenByItsOwner.setVisible(false);

    app->alerts.showAlert("Сохранить?", {});
    app->alerts.showAlert("Ошибка", {});
    EXPECT_FALSE(shown.visible());
    // What happens behind the alerts does not bring an input above them.
    const TextInput madeMeanwhile = field();
    EXPECT_FALSE(madeMeanwhile.visible());
    kit.showAllNativeObjects();
    EXPECT_FALSE(shown.visible());
    // Requests made behind the alerts are remembered, not carried out. The last one, to show
    // everything, takes effect when both alerts are closed, even for the input its owner had
    // hidden.
    kit.hideAllNativeObjects();
    kit.showAllNativeObjects();

    app.answerAlert("ok");
    EXPECT_FALSE(shown.visible()) << "another alert is still open";
    app.answerAlert("ok");
    EXPECT_TRUE(shown.visible());
    EXPECT_TRUE(madeMeanwhile.visible());
    EXPECT_TRUE(hiddenByItsOwner.visible()) << "shown behind the alerts";

    hiddenByItsOwner.setVisible(false);
    app->alerts.showAlert("Сохранить?", {});
    app.dismissAlert();
    EXPECT_TRUE(shown.visible());
    // Nobody asked to show it this time, so it stays hidden.
    EXPECT_FALSE(hiddenByItsOwner.visible());
}

TEST(NativeAlerts, TheSameFailureManyTimesIsSaidOnce) {
    TestCore app;
    NativeAlerts& alerts = app->alerts;
    const auto openCount = [&] { return app.platform().alerts.open().size(); };
    int diagnoses = 0;
    const auto fail = [&](const std::string& operation) {
        // Each call makes a new action, yet the repeats count as one alert, because their title,
        // text and captions are the same.
        alerts.showAlert("Ошибка " + operation, "Сервер не ответил. Пожалуйста, попробуйте ещё раз",
                         {{"OK"}, {"Диагностика", [&] { ++diagnoses; }}});
    };
    for (int time = 0; time < 4; ++time) fail("getStoryViews");
    EXPECT_EQ(openCount(), 1u);

    fail("incrementStoryViews");
    alerts.showAlert("Ошибка getStoryViews", "Сервер не ответил. Пожалуйста, попробуйте ещё раз", {{"OK"}});
    EXPECT_EQ(openCount(), 3u) << "another title or other buttons are another alert";

    app.answerAlert("OK");
    app.answerAlert("OK");
    app.answerAlert("Диагностика");
    // Four failures shared one alert, so its action runs once and not four times.
    EXPECT_EQ(diagnoses, 1);
    fail("getStoryViews");
    EXPECT_EQ(openCount(), 1u) << "once closed, it may be said again";
}

}  // namespace
}  // namespace moon::test

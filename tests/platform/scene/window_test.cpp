/*
 * Drives a real Qt view with synthetic mouse and key events and checks what reaches the scene, the
 * text inputs, the alerts and the app's key handler. Keys go to the widget that has focus, so the
 * event queue has to run after a change of focus before the next key is sent. The last test runs
 * the whole window loop on the system clock.
 */
#include "platform/window/window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <csignal>

#include "platform/window/detail/scene_view.h"
#include "scene_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A real view at half size, with black bars of 20 at its sides.
class Window : public SceneTest {
protected:
    Window() {
        view.show();
        view.activateWindow();
        catchUp();
        app->events.onKey({}, [this](const KeyEvent& event) {
            // Counts a key stroke once, by its release.
            if (event.phase == KeyPhase::Up) keys.push_back(event.key);
            return true;
        });
    }

    static void catchUp() {
        // The second pass handles what the first one has queued.
        for (int i = 0; i < 2; ++i) QApplication::processEvents();
    }

    void click(QPoint place) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, place, view.mapToGlobal(place), Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(&view, &event);
        }
    }

    void hit(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            // Focus is looked up for each event, since the press may move it. Plain typing does
            // not run the event queue between keys, so what an input callback changes must hold at
            // once for the next key.
            QApplication::sendEvent(view.focusWidget(), &event);
            if (!app->alerts.open().empty() || key == Qt::Key_Escape) catchUp();
        }
    }

    void type(const QString& text) {
        // Goes by UTF-16 units, so a character such as an emoji would arrive as two halves.
        for (const QChar letter : text) hit(Qt::Key_unknown, letter);
    }

    TextInput focusedInput(TextInputOptions options) {
        options.width = 400;
        options.height = 100;
        const auto input = TextInput::create(root, options);
        input.focus();
        catchUp();
        return input;
    }

    // The bars leave 360 by 640 for a scene of 720 by 1280, so the scene point (x, y) lies at (20
    // + x / 2, y / 2) in the view.
    detail::SceneView view{app.platform(), {400, 640}};
    std::vector<Key> keys;
};

TEST_F(Window, ScalesTheSceneAndTurnsWithItsShape) {
    noteTaps(square(root, 50, 50, kRed), "corner");
    EXPECT_EQ(view.grab().toImage().pixelColor(65, 45), Qt::red);
    // The square covers x 20 to 70 and y 0 to 50 of the view: the first click hits the bar, the
    // second the square's corner, and the third lies just beyond it.
    click({10, 10});
    click({65, 45});
    click({75, 45});
    EXPECT_THAT(takeHeard(), ElementsAre("corner"));

    // Notes "1" if the scene already has its new width when the handler is called.
    app->scene.onOrientation(
        {}, [&](Orientation) { heard.push_back(std::to_string(app->scene.width() > 1000)); });
    view.resize(640, 400);
    catchUp();
    EXPECT_THAT(heard, ElementsAre("1"));
    EXPECT_EQ(app->scene.pixelSize(), (Size{640, 360}));
}

TEST_F(Window, AnInputTakesTypingButLeavesTabAndEscapeToTheApp) {
    const auto input = focusedInput({.text = "a\u00a0b", .x = 300, .y = 100, .lines = InputLines::Multiple});
    input.onInput([&](const InputEvent& event) { heard.push_back(event.text); });
    // The left edge is (300 - 200) / 2 and the top (100 - 50) / 2. The bar of 20 is not included,
    // as Qt counts geometry from the parent widget.
    EXPECT_EQ(view.focusWidget()->geometry(), QRect(50, 25, 200, 50));

    type("ю");
    hit(Qt::Key_Space, " ");
    hit(Qt::Key_Tab, "\t");
    hit(Qt::Key_Escape);
    EXPECT_THAT(heard, ElementsAre("a\u00a0bю", "a\u00a0bю "));
    EXPECT_THAT(keys, ElementsAre(Key::Tab, Key::Escape));

    input.remove();
    catchUp();
    EXPECT_FALSE(view.findChild<QPlainTextEdit*>());
    hit(Qt::Key_Space, " ");
    EXPECT_EQ(keys.back(), Key::Space);
}

TEST_F(Window, AnInputBesideTheScreenCanBePrimedBetweenKeys) {
    // Centred at -300 and 400 wide, the box ends at x -100, outside the scene, and still takes
    // keys.
    const auto input = focusedInput({.text = "[]", .x = -300, .lines = InputLines::Multiple});
    input.setSelection({1, 1});
    input.onInput([&](const InputEvent& event) {
        heard.push_back(event.text);
        // Resets the box after every event, so the second letter lands between fresh brackets and
        // not after the first. Setting the text here raises no further event.
        input.setText("[]");
        input.setSelection({1, 1});
    });
    type("да");
    hit(Qt::Key_Backspace);
    hit(Qt::Key_Return, "\r");
    EXPECT_THAT(heard, ElementsAre("[д]", "[а]", "]", "[\n]"));
}

TEST_F(Window, EveryLineBreakKeyBreaksTheLineOfABoxAndOnlyControlMakesItSend) {
    const auto box = focusedInput({.lines = InputLines::Multiple});
    int submitted = 0;
    box.onInput([&](const InputEvent& event) { submitted += event.phase == InputPhase::Submitted ? 1 : 0; });
    const struct {
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
    } lineBreaks[] = {
        {Qt::Key_Return, "\r", {}},
        {Qt::Key_Return, "\r", Qt::ShiftModifier},
        {Qt::Key_Enter, "\r", Qt::KeypadModifier},
        // A line feed, as some keyboards and typing tools send.
        {0x0a, "\n", {}},
    };
    for (const auto& [key, text, modifiers] : lineBreaks) {
        type("a");
        hit(key, text, modifiers);
    }
    EXPECT_EQ(box.text(), "a\na\na\na\n");
    EXPECT_EQ(submitted, 0);

    hit(Qt::Key_Return, "\r", Qt::ControlModifier);
    hit(0x0a, "\n", Qt::ControlModifier);
    EXPECT_EQ(box.text(), "a\na\na\na\n");
    EXPECT_EQ(submitted, 2);

    const auto field = focusedInput({});
    field.onInput(
        [&](const InputEvent& event) { submitted += event.phase == InputPhase::Submitted ? 1 : 0; });
    type("b");
    // A single-line field submits on a line feed even without Control.
    hit(0x0a, "\n");
    EXPECT_EQ(field.text(), "b");
    EXPECT_EQ(submitted, 3);
}

TEST_F(Window, AnInputVetsOnlyWhatTheUserAdds) {
    const auto number = focusedInput({.type = InputType::Number});
    type("4x2");
    EXPECT_EQ(number.text(), "42");

    const auto box = focusedInput({.text = "😀", .lines = InputLines::Multiple, .emoji = false});
    QApplication::clipboard()->setText("a😁b");
    hit(Qt::Key_V, {}, Qt::ControlModifier);
    catchUp();
    EXPECT_EQ(box.text(), "😀ab");
    // Selections count whole characters: the emoji is 1 here, though it takes 2 units in UTF-16.
    EXPECT_EQ(box.selection(), (Selection{3, 3}));
    EXPECT_EQ(view.findChild<QPlainTextEdit*>()->toPlainText(), "😀ab");
}

TEST_F(Window, AFieldReportsItsPhasesAndMayBeRemovedByThem) {
    const auto first = TextInput::create(root, {}), second = focusedInput({.secure = true});
    std::vector<InputPhase> phases;
    first.onInput([&](const InputEvent& event) {
        phases.push_back(event.phase);
        // Removes the field from within its own callback while focus passes to the second one,
        // which must still get the "b".
        if (event.phase == InputPhase::Ended) first.remove();
    });
    EXPECT_EQ(static_cast<QLineEdit*>(view.focusWidget())->echoMode(), QLineEdit::Password);
    first.focus();
    catchUp();
    type("a");
    hit(Qt::Key_Return, "\r");
    second.focus();
    catchUp();
    type("b");
    EXPECT_THAT(phases, ElementsAre(InputPhase::Began, InputPhase::Editing, InputPhase::Submitted,
                                    InputPhase::Ended));
    EXPECT_EQ(second.text(), "b");
}

TEST_F(Window, AlertsStackAndKeepInputFromTheApp) {
    noteTaps(square(root, 50, 50), "scene");
    const auto note = [&](std::optional<std::size_t> button) {
        heard.push_back(button ? std::to_string(*button) : "none");
    };
    app->alerts.show({.title = "First", .buttons = {"OK"}, .onClose = note});
    app->alerts.show({.title = "Second", .buttons = {"Yes", "No"}, .onClose = note});
    catchUp();

    // This is the scene point (40, 40), inside the square. The tap is lost while an alert is open,
    // and the same click counts once both are closed.
    click({40, 20});
    // The last button is "No" of the upper alert, index 1. Escape then closes the other one
    // without a choice.
    view.findChildren<QPushButton*>().last()->click();
    catchUp();
    hit(Qt::Key_Escape);
    click({40, 20});
    EXPECT_THAT(heard, ElementsAre("1", "none", "scene"));
    EXPECT_THAT(keys, IsEmpty());
}

TEST(EventLoop, RunsTimersSuspendsWhenMinimisedAndExitsOnSigterm) {
    const SystemClock clock;
    Platform platform({.clock = clock});
    std::vector<SystemEvent> events;
    platform.events.onSystemEvent({}, [&](SystemEvent event) { events.push_back(event); });
    platform.timers.after(1ms, [&] {
        QApplication::topLevelWidgets().first()->showMinimized();
        platform.timers.after(1ms, [] {
            // Lets the minimised state be reported before it is undone.
            QApplication::processEvents();
            QApplication::topLevelWidgets().first()->showNormal();
            // Unhandled, this signal would end the process. Here it must lead to Exit and let
            // runInWindow return.
            std::raise(SIGTERM);
        });
    });
    runInWindow(platform, {.title = "Test"});
    EXPECT_THAT(events, ElementsAre(SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit));
}

}  // namespace
}  // namespace moon::test

#include "shell/forms/forms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "authoring/author_books.h"
#include "shell/main_menu.h"

namespace moon::test {
namespace {

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "tulip7garden";

// Reads each regular file whole and in binary, so a match can lie anywhere in it. A file that
// can't be opened reads as empty and counts as no match.
bool anyFileHolds(const std::filesystem::path& folder, std::string_view text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator(file), {}).find(text) != std::string::npos) return true;
    }
    return false;
}

class FormsTest : public testing::Test {
protected:
    Main& m() { return app.m(); }

    /// Fills the fields from the top down.
    void send(const std::vector<std::string_view>& texts, std::string_view button) {
        const std::vector<TextInput> fields = app.inputs();
        ASSERT_EQ(fields.size(), texts.size()) << app.describeScreen();
        for (std::size_t i = 0; i < texts.size(); ++i) app.fillIn(fields[i], texts[i]);
        app.tap(button);
    }

    /// Closes the one alert that a failure may bring, and gives its message.
    std::string takeAlert() {
        if (!app.waitUntil([this] { return app.alert() != nullptr; }, 30s)) return "no alert";
        const std::string message = app.alert()->message;
        app.answerAlert("OK");
        app.wait(2s);
        EXPECT_EQ(app.alert(), nullptr);
        EXPECT_FALSE(m().busy.menuLock());
        return message;
    }

    // Declared before app because app is connected to it at construction. It is also destroyed
    // after app, so the app never outlives its server.
    StandInServer server;
    TestApp app{connectedTo(server, library())};
};

TEST_F(FormsTest, RegistersLogsOutAndLogsInWithoutThePasswordInAFileOrTheLog) {
    // Capturing starts before the first letter is typed, so that the log of both the registration
    // and the login is searched at the end.
    testing::internal::CaptureStderr();
    app.tapImage("polka2.jpg");
    app.tap("Зарегистрировать писателя");
    // The blanks inside the email and password are typed on purpose: the account must be found
    // under both without them. The name keeps its blank.
    send({" ann@exam ple.com", "tulip7 garden", "Анна К"}, "Зарегистрироваться");
    ASSERT_NE(server.library.logIn(kEmail, kPassword), nullptr);
    EXPECT_EQ(server.library.findAccount(kEmail)->name, "Анна К");

    app.tap("Выйти из профиля");
    EXPECT_LT(m().storage.loadNumber("totalTimeInApp"), 3);
    app.restart();
    app.tap("Войти в аккаунт");
    send({kEmail, kPassword}, "Войти");
    EXPECT_FALSE(m().busy.menuLock());

    app.restart();
    // The shelf now leads straight to the author's books, so the login has outlived the restart
    // without a new password.
    app.tapImage("polka2.jpg");
    EXPECT_TRUE(app.waitFor("Начать новую книгу")) << app.describeScreen();
    // Finding the email proves that the search does reach the app's files. Without it, the absence
    // of the password below would say little.
    EXPECT_TRUE(anyFileHolds(app.dir(), kEmail));
    EXPECT_FALSE(anyFileHolds(app.dir(), kPassword));
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(kPassword), std::string::npos);
}

TEST_F(FormsTest, OnlyAProfileLogsInAndAnyOtherAnswerKeepsWhatTheDeviceHolds) {
    // 41 saves on the server against the few on the device make it plain at the end which profile
    // is in use.
    server.library.addAccount(kEmail, kPassword, "Анна").profile = R"({"savesCount":41,"username":"Анна"})";
    m().profile.savesCount.add(5);
    m().profile.paidedBooks().set("1002", true);
    m().profile.updateProfile();
    const double own = m().profile.savesCount();
    // The answers run from nothing at all to a JSON object that names a user but has a number for
    // paidedBooks. None of them may count as a profile.
    for (const char* answer : {"", "[]", "{}", "yes", R"({"userIdGen3":"u1","paidedBooks":5})"}) {
        SCOPED_TRACE(answer);
        server.answerWith({.body = answer}, "try_login");
        m().forms.showLoginWindow();
        app.wait(1s);
        send({kEmail, kPassword}, "Войти");
        // The fragment leaves out the first letter, so it matches whether the message has a
        // capital or a small one there.
        EXPECT_NE(takeAlert().find("опробуйте е"), std::string::npos);
        EXPECT_FALSE(m().account.loggedIn());
    }
    // The restart makes the checks read what was stored, and not just what memory still holds.
    app.restart();
    EXPECT_FALSE(m().account.loggedIn());
    EXPECT_EQ(m().profile.savesCount(), own);
    EXPECT_TRUE(m().profile.paidedBooks()["1002"].truthy());

    app.tap("Войти в аккаунт");
    send({kEmail, kPassword}, "Войти");
    app.restart();
    EXPECT_TRUE(m().account.loggedIn());
    // Exactly 41: the profile from the server replaces the device's count and isn't added to it.
    EXPECT_EQ(m().profile.savesCount(), 41);
    EXPECT_EQ(m().account.username, "Анна");
}

TEST_F(FormsTest, ARefusalSaysWhyAndForgetsTheStoredAccount) {
    server.library.addAccount(kEmail, kPassword, "Анна");
    const struct {
        AccountForm form;
        std::vector<std::string_view> texts;
        std::string_view button, message;
    } cases[] = {
        {AccountForm::Login, {"a", kPassword}, "Войти", "Неверный email или пароль."},
        {AccountForm::Login, {kEmail, "wrong"}, "Войти", "Неверный email или пароль."},
        {AccountForm::Registration,
         {kEmail, "x", "Аня"},
         "Зарегистрироваться",
         "Такой email уже зарегистрирован."},
    };
    for (const auto& [form, texts, button, message] : cases) {
        // Stored anew in each round, because the refusal in the round before is expected to have
        // forgotten it.
        rememberAccount(m().core, {.email = "old@example.com", .pass = "old"});
        m().forms.showLoginWindow(form);
        app.wait(1s);
        send(texts, button);
        EXPECT_EQ(takeAlert(), message);
        EXPECT_FALSE(m().account.loggedIn());
    }
    // Of the two login cases, the wrong password reaches the server and the address "a" doesn't,
    // which leaves one request. The third case is a registration and isn't counted here.
    EXPECT_EQ(server.requests("try_login").size(), 1) << "a one-letter address is never sent";
}

TEST_F(FormsTest, AServerThatFailsGivesItsAlertAloneAndKeepsTheStoredAccount) {
    const std::pair<const char*, Callback> faults[] = {
        {"drop", [this] { server.inject(Fault::Drop, "try_", TestServer::kAlways); }},
        {"error page", [this] { server.inject(Fault::Unavailable, "try_", TestServer::kAlways); }},
        {"operator", [this] { server.answerWith({.body = "Pay tele2"}, "try_", TestServer::kAlways); }},
    };
    // Stored once, before the loop: unlike a refusal, no failure here may drop it, so it must last
    // through all the rounds.
    rememberAccount(m().core, {.email = "old@example.com", .pass = "old"});
    for (const auto& [name, spoil] : faults) {
        SCOPED_TRACE(name);
        // The faults are set with kAlways and would last into the next round, so each round clears
        // the old one before it sets its own.
        server.heal();
        spoil();
        m().forms.showLoginWindow();
        app.wait(1s);
        send({kEmail, kPassword}, "Войти");
        EXPECT_NE(takeAlert().find("опробуйте е"), std::string::npos);
        // The login form has to be usable again after its failure, since the registration form is
        // reached from it.
        app.tap("Регистрация");
        send({kEmail, kPassword, "Анна"}, "Зарегистрироваться");
        EXPECT_NE(takeAlert().find("опробуйте е"), std::string::npos);
        EXPECT_EQ(m().account.email, "old@example.com");
    }
}

TEST_F(FormsTest, TheEyeShowsAndHidesThePasswordAndEnterSendsItOnce) {
    app.tap("Войти в аккаунт");
    app.fillIn(app.inputs()[0], kEmail);
    app.submit();
    // Typed without choosing a field, so the text arrives in the password field just because Enter
    // in the first field moved the focus there.
    app.type(kPassword);
    EXPECT_FALSE(app.shows(kPassword));
    app.tapImage("view-md.png");
    EXPECT_TRUE(app.shows(kPassword));
    app.tapImage("hide-md.png");
    EXPECT_FALSE(app.shows(kPassword));

    // With the answer held back, the wait screen stays up long enough to look at the field and to
    // press Enter again.
    server.inject(Fault::Hold, "try_login");
    // The handle is taken now, while the field is still on show, and serves to ask about it once
    // it is hidden.
    const TextInput password = app.inputs()[1];
    app.fillIn(password, kPassword);
    app.submit();
    EXPECT_FALSE(password.visible()) << "the wait screen covers the form, its inputs included";
    app.press(Key::Enter);
    EXPECT_EQ(server.requests("try_login").size(), 1);
}

TEST_F(FormsTest, AQuickSecondClickOpensNoSecondForm) {
    const auto clickTwice = [this](std::string_view button, Milliseconds apart) {
        const Bounds bounds = app.findText(button).contentBounds();
        // The end of the caption, which the next form reaches first.
        const Point place{bounds.right - 5, (bounds.top + bounds.bottom) / 2};
        // With no reaction time, the gap between the two taps is exactly apart. The usual pace
        // would let the slide finish and the test would prove nothing.
        app.setReactionTime(0ms);
        app.tapAt(place);
        // The group opened by the first tap is remembered. If the second tap opened another form,
        // menuGroup would no longer equal it.
        const Group opened = m().mainMenu.menuGroup;
        app.wait(apart);
        app.tapAt(place);
        app.setReactionTime(2s);
        app.wait(2s);
        return m().mainMenu.menuGroup == opened;
    };
    app.tap("Войти в аккаунт");
    app.tap("Забыли пароль?");
    // The second click lands on the login form that slides in, and then on the one that slides away.
    EXPECT_TRUE(clickTwice("К окну входа", 400ms)) << app.describeScreen();
    // Two fields are the login form and three, below, the registration form, so the first click
    // did its work as well.
    EXPECT_EQ(app.inputs().size(), 2);
    EXPECT_TRUE(clickTwice("Регистрация", 200ms)) << app.describeScreen();
    EXPECT_EQ(app.inputs().size(), 3);
}

bool overlap(const Bounds& a, const Bounds& b) {
    // The comparisons are strict, so bounds that merely touch don't overlap: one ending at x 100
    // and one starting at x 100 give false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(FormsTest, TheRoundButtonLiesOverNoButtonOfAForm) {
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        app.turn(orientation);
        for (const AccountForm form : {AccountForm::Login, AccountForm::Registration}) {
            m().forms.showLoginWindow(form);
            app.wait(2s);
            const std::optional<Bounds> round = m().side_menu.circleButtonBounds();
            // The bounds are optional, so this must hold before they are dereferenced in the loop.
            ASSERT_TRUE(round);
            std::size_t plates = 0;
            for (const Node& node : m().mainMenu.menuGroup.children()) {
                if (node.kind() != NodeKind::Rect) continue;
                ++plates;
                EXPECT_FALSE(overlap(node.contentBounds(), *round)) << app.describeScreen();
            }
            // Without a least number of plates, a form that drew none would pass the loop unseen.
            EXPECT_GE(plates, 2u);
        }
    }
}

TEST_F(FormsTest, RestoringAPasswordTellsEachOutcome) {
    server.library.addAccount(kEmail, kPassword, "Анна");
    app.tap("Войти в аккаунт");
    app.tap("Забыли пароль?");
    const auto expectAnswer = [this](std::string_view email, std::string_view answer) {
        send({email}, "Выслать пароль на почту");
        EXPECT_TRUE(app.shows(answer)) << app.describeScreen();
        EXPECT_TRUE(app.inputs().empty()) << "a field would float over the dialog";
        // Closing the dialog must bring the form back with its single field, because the next call
        // sends one text and asserts that count.
        app.tap("Ок");
    };
    expectAnswer("ann", "Введенный email некорректен");
    // The malformed address is turned down on the device, before any request.
    EXPECT_TRUE(server.requests("password_restore").empty());
    expectAnswer("bob@example.com", "Указанный email не зарегистрирован.");
    server.answerWith({.body = "no send"}, "password_restore");
    expectAnswer(kEmail, "Неизвестная ошибка, попробуйте позже.");
    server.answerWith({.body = "yes"}, "password_restore");
    expectAnswer(kEmail, "На указанный email был выслан пароль.");
    // Two fields mean the login form: after success the user is taken there, while after the
    // failures the form with one field stayed.
    EXPECT_EQ(app.inputs().size(), 2);
}

TEST_F(FormsTest, TheAuthorsEntryWindowStaysWhileTheLockIsHeld) {
    app.tapImage("polka2.jpg");
    ASSERT_TRUE(m().busy.isntLocked());
    // With the lock held, the back key must not lead away from the window.
    app.press(Key::Back);
    EXPECT_TRUE(app.shows("Войти как писатель"));
    m().busy.lockOut();
    app.wait(1s);
    // The window has to work normally again once the lock is free, so the earlier Back must not
    // have been kept for later.
    app.tap("Войти как писатель");
    EXPECT_EQ(app.inputs().size(), 2);
    EXPECT_FALSE(m().busy.menuLock());
}

TEST_F(FormsTest, TheSearchOpensABookByItsNumber) {
    server.library.addBook({.id = 4321, .name = "Коридор", .pages = corridor(2)});
    choose(app, {"Поиск по номеру квеста"});
    send({"7"}, "Найти");
    // This prompt differs from the answer to 99 below, which did go to the server. The number 7
    // isn't sent, as the count of requests further down confirms.
    EXPECT_EQ(takeAlert(), "Введите номер квеста.");
    send({"99"}, "Найти");
    EXPECT_EQ(takeAlert(), "Такого квеста не существует.");
    // Holding the answer keeps the lock taken while the button is tapped again.
    server.inject(Fault::Hold, "try_load_book");
    send({"43 21"}, "Найти");
    app.tap("Найти");
    // The two requests are 99 and 4321, the latter typed with a blank that is dropped. A request
    // for 7 or from the second tap would make it three.
    EXPECT_EQ(server.requests("try_load_book").size(), 2) << "the second tap finds the lock taken";
    server.release();
    EXPECT_TRUE(app.waitFor("Комната 1."));
    EXPECT_TRUE(app.inputs().empty());
}

TEST_F(FormsTest, AFormStaysOnATurnWithWhatWasTyped) {
    const struct {
        std::string_view form;
        Callback open;
        std::vector<std::string_view> texts;
    } cases[] = {
        {"Войти", [this] { app.tap("Войти в аккаунт"); }, {kEmail, kPassword}},
        {"Зарегистрироваться",
         [this] { m().forms.showLoginWindow(AccountForm::Registration); },
         {kEmail, kPassword, "Анна"}},
        {"Выслать пароль на почту", [this] { m().forms.restorePassword(); }, {kEmail}},
        {"Найти", [this] { choose(app, {"Поиск по номеру квеста"}); }, {"4321"}},
    };
    for (const auto& [form, open, texts] : cases) {
        SCOPED_TRACE(form);
        open();
        app.wait(1s);
        // Read again for each form, since the fields of the form before are gone.
        const std::vector<TextInput> fields = app.inputs();
        ASSERT_EQ(fields.size(), texts.size()) << app.describeScreen();
        for (std::size_t i = 0; i < texts.size(); ++i) app.fillIn(fields[i], texts[i]);
        // Turning there and back rebuilds the layout twice, so the text must survive being carried
        // over more than once.
        for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            app.turn(orientation);
            app.wait(1s);
            EXPECT_TRUE(app.shows(form)) << app.describeScreen();
            const std::vector<TextInput> kept = app.inputs();
            ASSERT_EQ(kept.size(), texts.size());
            for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(kept[i].text(), texts[i]);
            // The last field was filled last and so had the focus before the turn.
            EXPECT_TRUE(kept.back().hasFocus()) << "the keyboard stays where it was";
        }
        // Each round has to end on the main menu, where the next form is opened from.
        app.press(Key::Back);
        EXPECT_TRUE(app.waitFor("Читать лучшие квесты"));
    }
    EXPECT_FALSE(m().busy.menuLock());
}

class RenameWindow : public AuthorOnline {
protected:
    // Each test begins with the rename window open over page 1 of the author's book.
    RenameWindow() {
        app.openAsAuthor(corridor(2));
        choose(app, {"Переименовать"});
    }

    // Checks that the window was left without a trace: the page is back, the button is gone and
    // the book keeps its old name.
    void expectThePageAlone() {
        EXPECT_TRUE(app.waitFor("Комната 1."));
        EXPECT_FALSE(app.shows("Сохранить название"));
        EXPECT_EQ(m().book.name, kTestBookName);
    }
};

TEST_F(RenameWindow, RefusesAnEmptyNameAndIsLeftByTheBackKey) {
    // A letter typed and removed again leaves the field empty by way of the keyboard, and not by
    // never having been touched.
    app.fillIn(app.inputs().at(0), "x");
    app.backspace();
    app.tap("Сохранить название");
    EXPECT_TRUE(app.shows("Название слишком короткое."));
    app.tap("Ок");
    // Blanks alone are no title either, and would read as a damaged file at the next start.
    app.fillIn(app.inputs().at(0), "  \t ");
    app.tap("Сохранить название");
    EXPECT_TRUE(app.shows("Название слишком короткое."));
    app.tap("Ок");
    app.fillIn(app.inputs().at(0), "Другое");
    app.press(Key::Back);
    expectThePageAlone();
}

TEST_F(RenameWindow, KeepsTheTypedNameOnATurnAndStaysUnderItsDialog) {
    app.fillIn(app.inputs().at(0), "");
    app.tap("Сохранить название");
    // Turned while the dialog is up: the dialog must outlast the new layout, and the name box must
    // stay hidden until the dialog is closed.
    app.turn(Orientation::Landscape);
    app.wait(1s);
    EXPECT_TRUE(app.shows("Название слишком короткое."));
    EXPECT_TRUE(app.inputs().empty()) << "the box would float over the dialog";
    app.tap("Ок");
    app.fillIn(app.inputs().at(0), "Другое");
    app.turn(Orientation::Portrait);
    app.wait(1s);
    // Exactly one box, so the turn has replaced the old one and not added a second over it.
    ASSERT_EQ(app.inputs().size(), 1u);
    EXPECT_EQ(app.inputs().front().text(), "Другое");
    app.tap("Сохранить название");
    EXPECT_EQ(m().book.name, "Другое");
    EXPECT_TRUE(app.shows("Комната 1."));
}

TEST_F(RenameWindow, GivesWayToAPageThatTheSideMenuShows) {
    // The page is called up from the side menu while the rename window is open, so the window has
    // to clear itself away.
    app.tapImage("read-md.png");
    app.answerAlert("НЕ сохранять");
    app.wait(1s);
    expectThePageAlone();
}

TEST_F(RenameWindow, SavesTheNameOnTheServerAndOnTheDevice) {
    // One letter is enough for a name. What is refused in the other tests is an empty name or one
    // made of blanks.
    app.fillIn(app.inputs().at(0), "Я");
    app.tap("Сохранить название");
    EXPECT_EQ(bookOnServer().name, "Я");
    // The name is checked in the device's storage as well as on the server, so it is there even
    // when the server isn't asked.
    EXPECT_EQ(m().storage.loadData("story7001name"), "Я");
    EXPECT_TRUE(app.shows("Комната 1."));
    EXPECT_FALSE(app.shows("Сохранить название"));
    EXPECT_FALSE(m().busy.menuLock());
}

}  // namespace
}  // namespace moon::test

#include <gtest/gtest.h>

#include <sodium.h>
#include "authoring/author_books.h"

#include "core/signed_module.h"
#include "online/server/server_client.h"
#include "shell/support/network_diagnosis.h"

namespace moon::test {
namespace {

class Diagnosis : public testing::Test {
protected:
    static constexpr const char* kProbes[] = {"/first", "/second", "ping.html"};
    static constexpr Color kGreen{0, 1, 0};
    static constexpr Color kRed{1, 0, 0};
    static constexpr Color kYellow{1, 0.82, 0};

    AppSetup setup() {
        AppSetup setup = connectedTo(server, library());
        for (const std::size_t site : {0, 1}) {
            server.serve(kProbes[site], "Hello");
            setup.settings.probeAddresses[site] = server.url(kProbes[site]);
        }
        return setup;
    }

    /// From the alert of a login that the server does not answer, until its verdict is in.
    void openOverTheLoginForm() {
        app.tap("Войти в аккаунт");
        app.fillIn(app.inputs().at(0), "ann@example.com");
        server.goAway();
        app.tap("Войти");
        ASSERT_TRUE(app.waitFor("Диагностика", 30s));
        app.answerAlert("Диагностика");
        ASSERT_TRUE(app.waitFor("Диагностика завершена"));
    }

    void expectDot(std::string_view label, Color color) {
        const Bounds text = app.findText(label).contentBounds();
        const Color dot = app.pixelAt({text.left - 7.5 * app.m().screen.swx, text.center().y});
        EXPECT_NEAR(dot.r, color.r, 0.02) << label;
        EXPECT_NEAR(dot.g, color.g, 0.02) << label;
    }

    StandInServer server;
    TestApp app{setup()};
};

TEST_F(Diagnosis, TheVerdictFollowsFromTheThreeProbes) {
    // A probe is answered (+), dropped (-) or gets an operator's page ($).
    const struct {
        std::string_view probes, verdictEnd;
        bool serverNotAvailable;
    } cases[] = {
        {"+++", "успешно установлена.", false},
        {"++-", "успешно установлена.", true},
        {"++$", "свой баланс", true},
        {"$++", "свой баланс", false},
        {"---", "разрешения приложения.", true},
    };
    for (const auto& [probes, verdictEnd, serverNotAvailable] : cases) {
        SCOPED_TRACE(probes);
        server.heal();
        for (std::size_t row = 0; row < probes.size(); ++row) {
            if (probes[row] == '-') server.inject(Fault::Drop, kProbes[row], TestServer::kAlways);
            if (probes[row] == '$') server.answerWith({.body = "Pay tele2"}, kProbes[row]);
        }
        app.m().diagnosis.networkDiagWindow();
        ASSERT_TRUE(app.waitFor("Диагностика завершена"));
        app.wait(1s);
        EXPECT_TRUE(app.findText("Связь с серверами").text().ends_with(verdictEnd));
        EXPECT_EQ(app.m().server.serverNotAvailable, serverNotAvailable);
        app.tap("Ok");
        expectDot("Сервер Квестов", probes[2] == '+' ? kGreen : kRed);
        // The window itself says so too, also when drawn again.
        app.turn(probes == "+++" ? Orientation::Landscape : Orientation::Portrait);
        app.wait(1s);
        EXPECT_TRUE(app.shows("Диагностика завершена")) << app.describeScreen();
        EXPECT_FALSE(app.shows("Идет диагностика"));
        app.tap("Закрыть");
    }
}

TEST_F(Diagnosis, ASilentSiteKeepsItsOwnDotWaitingAndClosingEndsTheWait) {
    server.inject(Fault::Hold, kProbes[0]);
    app.m().diagnosis.networkDiagWindow();
    app.wait(3s);
    app.turn(Orientation::Landscape);
    app.wait(1s);
    expectDot("Соединение с Google", kYellow);
    expectDot("Соединение с Яндекс", kGreen);

    app.tap("Закрыть");
    server.release();
    app.wait(2s);
    EXPECT_FALSE(app.shows("Идет диагностика"));
    EXPECT_FALSE(app.shows("Диагностика завершена"));
}

TEST_F(Diagnosis, OpensFromTheServerErrorAndHidesTheFormsFieldsUntilItCloses) {
    ASSERT_NO_FATAL_FAILURE(openOverTheLoginForm());
    app.wait(1s);
    app.tap("Ok");
    EXPECT_TRUE(app.inputs().empty());
    app.tap("Закрыть");
    EXPECT_EQ(app.inputs().size(), 2);
}

TEST_F(Diagnosis, AfterATurnClosesBackOntoTheFormWithWhatWasTyped) {
    ASSERT_NO_FATAL_FAILURE(openOverTheLoginForm());
    app.turn(Orientation::Landscape);
    app.wait(1s);
    app.tap("Ok");
    EXPECT_TRUE(app.inputs().empty()) << "the form's fields stay under the window";
    app.tap("Закрыть");
    app.wait(1s);
    ASSERT_EQ(app.inputs().size(), 2) << app.describeScreen();
    EXPECT_EQ(app.inputs().front().text(), "ann@example.com");
    EXPECT_TRUE(app.shows("Войти"));
}

class HelpModules : public testing::Test {
protected:
    static constexpr std::string_view kSuccess = "Все прошло успешно.";
    static constexpr std::string_view kFailure = "Что-то пошло не так";
    static constexpr std::string_view kReport = "m.copyToClipboard('ran') return true";

    AppSetup setup() const {
        AppSetup setup = connectedTo(server, singleBook(corridor(2)));
        setup.settings.helpModulePublicKey = keys.publicKey;
        return setup;
    }

    std::string sign(std::string_view code, std::string_view name = "fix") const {
        return *signModule(name, code, keys.secretKey);
    }

    /// As modules were signed when the signature covered the code alone.
    std::string signWithoutTheName(std::string_view code) const {
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        sodium_hex2bin(secretKey, sizeof secretKey, keys.secretKey.data(), keys.secretKey.size(), nullptr,
                       nullptr, nullptr);
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(code.data()),
                             code.size(), secretKey);
        char hex[2 * crypto_sign_BYTES + 1];
        sodium_bin2hex(hex, sizeof hex, signature, sizeof signature);
        return "-- signature: " + std::string(hex) + "\n" + std::string(code);
    }

    void ask(std::string_view name) {
        app.wait(10s);
        app->system.copyToClipboard(name);
        choose(app, {"Экстренная помощь", "Продолжить"});
    }

    void run(const std::string& text) {
        server.answerWith({.body = text}, "/helpModules/fix");
        ask("fix");
    }

    const ModuleKeys keys = ModuleKeys::generate();
    StandInServer server;
    TestApp app{setup()};
};

TEST_F(HelpModules, ASignedModuleReachesTheStorageTheProfileTheBookAndTheClipboard) {
    run(sign(R"(
        m.saveData("note", os.date("!%Y", 0))
        m.profile.savesCount = 77
        m.updateProfile()
        m.copyToClipboard(m.pages[2].text)
        return true)"));
    EXPECT_TRUE(app.shows(kSuccess)) << app.describeScreen();
    EXPECT_EQ(app->system.clipboardText(), "Комната 2.");
    app.restart();
    EXPECT_EQ(app.m().storage.loadData("note"), "1970");
    EXPECT_EQ(app.m().profile.savesCount(), 77);
}

TEST_F(HelpModules, NothingRunsThatTheMakerHasNotSigned) {
    const std::string texts[] = {
        std::string(kReport),   sign(kReport) + " ",
        "--" + sign(kReport),   *signModule("fix", kReport, ModuleKeys::generate().secretKey),
        sign(kReport, "clear"), sign(kReport, "fix "),
        sign(kReport, ""),      signWithoutTheName(kReport),
    };
    for (const std::string& text : texts) {
        run(text);
        EXPECT_TRUE(app.shows(kFailure)) << text;
        EXPECT_EQ(app->system.clipboardText(), "fix");
    }

    app.setup().settings.helpModulePublicKey.clear();
    app.restart();
    run(sign(kReport));
    EXPECT_TRUE(app.shows(kFailure));
    EXPECT_EQ(app->system.clipboardText(), "fix");
}

TEST_F(HelpModules, AModuleThatFailsSaysSoAndTheAppGoesOn) {
    for (const char* code : {"local x = 1", "return false", "return (", "error('no')"}) {
        run(sign(code));
        EXPECT_TRUE(app.shows(kFailure)) << code;
    }
    app.tap("Дальше");
    EXPECT_TRUE(app.shows("Комната 2."));
}

TEST_F(HelpModules, TheNameIsOnePathSegmentAndAnEmptyOneAsksForNothing) {
    ask("");
    EXPECT_TRUE(server.requests("helpModules").empty());
    ask("../story/ping.html?a b");
    EXPECT_TRUE(app.shows("Модуль не был загружен."));
    ASSERT_EQ(server.requests("helpModules").size(), 1);
    EXPECT_EQ(server.requests("helpModules")[0].query, "");
}

TEST_F(HelpModules, NoTextInputFloatsOverTheWindow) {
    app.m().zr_interface.newTextField(app.root(), {.x = 360, .y = 100, .width = 300, .height = 60});
    choose(app, {"Экстренная помощь"});
    EXPECT_TRUE(app.inputs().empty());
    app.tap("Закрыть");
    EXPECT_EQ(app.inputs().size(), 1);
}

TEST_F(HelpModules, TheBackKeyClosesTheWindowAndThenBelongsToTheBookAgain) {
    app.tap("Дальше");
    choose(app, {"Экстренная помощь"});
    app.turn(Orientation::Landscape);
    app.press(Key::Back);
    EXPECT_FALSE(app.shows("Скопируйте текст"));
    EXPECT_TRUE(app.shows("Комната 2."));
    app.press(Key::Back);
    EXPECT_TRUE(app.shows("Комната 1."));
}

TEST_F(Diagnosis, EscapeClosesTheWindowAndNotTheFormBeneath) {
    app.tap("Войти в аккаунт");
    app.fillIn(app.inputs().at(0), "ann@example.com");
    app.m().diagnosis.networkDiagWindow();
    ASSERT_TRUE(app.waitFor("Диагностика завершена"));
    app.wait(1s);
    app.press(Key::Escape);
    EXPECT_TRUE(app.shows("Диагностика завершена")) << "the verdict's dialog ignores the key";
    app.tap("Ok");

    app.press(Key::Escape);
    EXPECT_FALSE(app.shows("Идет диагностика"));
    ASSERT_EQ(app.inputs().size(), 2);
    EXPECT_EQ(app.inputs().at(0).text(), "ann@example.com");
}

}  // namespace
}  // namespace moon::test

/*
 * Checks that a secret outlives the object that wrote it, and what happens when no keychain
 * service answers. Each test starts in a parent process, where runsAgainUnder runs the same test
 * in a child, judges its output and returns false. The body after that call runs only in the
 * child.
 */
#include "platform/secrets.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QProcess>

#include "support/temp_dir.h"

namespace moon::test {
namespace {

constexpr const char* kPassword = "correct horse пароль";

std::optional<std::string> readNow(Secrets& secrets) {
    // The outer optional says whether the answer has come, the inner one whether there is a
    // secret. With a single one, a missing secret would keep the loop waiting for ever.
    std::optional<std::optional<std::string>> answer;
    secrets.read("pass", {}, [&](std::optional<std::string> secret) { answer = std::move(secret); });
    while (!answer) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *answer;
}

/// A process finds its keychain once, from its environment, and must never find the developer's own.
/// So the test runs again in a child with an empty home, which `launcher` (a shell command) starts as "$@".
/// True in that child.
bool runsAgainUnder(const QString& launcher) {
    if (qEnvironmentVariableIsSet("MOON_KEYCHAIN_CHILD")) return true;
    const TempDir home;
    const QString homePath = QString::fromStdString(home.path());
    const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // env -i drops the inherited environment. The words after the launcher become its $0 and "$@",
    // which is the test program with its filter.
    child.start("env",
                {"-i", "PATH=" + qEnvironmentVariable("PATH"), "HOME=" + homePath,
                 "XDG_RUNTIME_DIR=" + homePath, "LANG=C.UTF-8", "MOON_KEYCHAIN_CHILD=1", "sh", "-c", launcher,
                 "sh", QCoreApplication::applicationFilePath(), "--gtest_filter=Keychain." + test});
    EXPECT_TRUE(child.waitForFinished(60'000));
    // Needed beside the exit code, as a filter that matches no test can also end with 0.
    EXPECT_THAT(child.readAll().toStdString(), testing::HasSubstr("[  PASSED  ] 1 test"));
    EXPECT_EQ(child.exitCode(), 0);
    // grep answers 0 for a match, 1 for none and 2 for an error, so only 1 will do.
    EXPECT_EQ(QProcess::execute("grep", {"-rq", "correct horse", homePath}), 1)
        << "the password is in a file";
    return false;
}

TEST(Keychain, KeepsASecretForTheNextRunOfTheSameEdition) {
    if (!runsAgainUnder(R"(dbus-run-session -- sh -c '
            printf login | gnome-keyring-daemon --unlock --components=secrets >/dev/null
            gdbus wait --session org.freedesktop.secrets 2>/dev/null
            "$@"' sh "$@")")) {
        return;
    }
    systemKeychain("one")->write("pass", kPassword);
    // A fresh object reads it, so the secret has to come from the keychain and not from memory.
    EXPECT_EQ(readNow(*systemKeychain("one")), kPassword);
    EXPECT_EQ(readNow(*systemKeychain("other")), std::nullopt);
    systemKeychain("one")->remove("pass");
    EXPECT_EQ(readNow(*systemKeychain("one")), std::nullopt);
}

TEST(Keychain, WhereNoneAnswersASecretLastsForTheRun) {
    if (!runsAgainUnder(R"(DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$@")")) return;
    const auto secrets = systemKeychain("one");
    secrets->write("pass", kPassword);
    EXPECT_EQ(readNow(*systemKeychain("one")), std::nullopt);
    // Only the object that wrote the secret still has it.
    EXPECT_EQ(readNow(*secrets), kPassword);
}

}  // namespace
}  // namespace moon::test

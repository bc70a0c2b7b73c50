#include "core/core.h"

#include "core/languages.h"
#include "core/ls.h"

namespace moon {
namespace {

constexpr Milliseconds kCatalogueRegistrationDelay = 5s;

}  // namespace

Core::Core(Platform& platform, const Edition& edition, Settings settings, CoreHost& host)
    : platform(platform),
      edition(edition.on(platform.system.info().platformName, platform.system.info().osVersion)),
      settings(std::move(settings)),
      profile({lua, storage, platform.clock, bestList, account, screen, CURRENT_LANGUAGE, host}),
      Rus(storage, lua, platform.system.info(), CURRENT_LANGUAGE, host),
      run{.FIRSTLAUNCH = !profile.wasStored(),
          .DEFAULT_BOOK_FOR_QUESTS = edition.SINGLE_BOOK_NUMBER.value_or(this->settings.defaultBook)},
      zr_interface(platform, screen, host),
      dialogs(platform, zr_interface, screen, back, Rus, host) {
    lua.runCode("print('hello world!')");
    platform.system.keepAwake();
    restoreReader();
    translateStartupTexts();
    followTurns();
    reportDamageTo(host);
    writeTwinsAtTheEnd();
}

void Core::restoreReader() {
    const auto storedUnlessEmpty = [this](std::string_view key) {
        const auto text = storage.loadData(key);
        return text == "" ? std::nullopt : text;
    };
    account = {.email = storedUnlessEmpty("email"), .username = storedUnlessEmpty("username")};
    screen.fontSize = storage.loadNumber("fontSize", screen.defaultSmallFontSize);
    CURRENT_LANGUAGE = chooseLanguage(platform.system.info(), profile.language());
    storage.setTesterSwitch([this] { return profile.randomJSON(); });
}

void Core::translateStartupTexts() {
    texts = {.DEFAULT_TEXT = Rus(ls::default_text),
             .DEFAULT_TEXT2 = Rus(ls::default_text2),
             .DEFAULT_ANSWER = Rus(ls::default_answer),
             .states = {Rus(ls::work_in_progress), Rus(ls::testing), Rus(ls::published)}};
    if (!platform.system.info().simulator) return;
    // Lets a developer see which of the shared texts the table lacks.
    platform.timers.after(kCatalogueRegistrationDelay, lifetime_, [this] {
        for (const ls::Text text : ls::all()) Rus(text);
    });
}

void Core::followTurns() {
    platform.scene.onOrientation(lifetime_, [this](Orientation orientation) {
        if (orientation == Orientation::Landscape && staysInPortrait()) return;
        screen.measure(platform.scene.width(), platform.scene.height());
        dialogs.relayout();
    });
}

void Core::writeTwinsAtTheEnd() {
    // A restore of several keys would otherwise mix two moments. Whatever saves on the way out, before
    // or after this, writes its twin at once from here on.
    platform.events.onSystemEvent(lifetime_, [this](SystemEvent event) {
        if (event == SystemEvent::Exit) storage.endRun();
    });
}

void Core::reportDamageTo(MainMenu& mainMenu) {
    // A dialog asks the layers above about the book's style, and they are built after this one.
    platform.timers.after(0ms, lifetime_, [this, &mainMenu] {
        storage.onDamage(
            [this, &mainMenu](const Damage& damage) { showDamageNotice(damage, *this, mainMenu); });
        // A save fails inside whatever made it, a page show among them, which the dialog must not cut in.
        storage.onSaveFailure(
            [this] { platform.timers.after(0ms, lifetime_, [this] { showSaveFailureNotice(*this); }); });
    });
}

}  // namespace moon

#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/account.h"
#include "core/back_handlers.h"
#include "core/balance.h"
#include "core/best_list.h"
#include "core/damage_notice.h"
#include "core/edition.h"
#include "core/id_source.h"
#include "core/profile.h"
#include "core/screen_metrics.h"
#include "core/settings.h"
#include "core/storage.h"
#include "core/translator.h"
#include "core/ui/dialog_host.h"
#include "core/ui/dialogs.h"
#include "core/ui/interface_kit.h"
#include "core/ui/native_alerts.h"
#include "core/ui/relayout.h"
#include "platform/platform.h"
#include "script/lua.h"

namespace moon {

/// All that the core needs from the layers above it. None of it is called while `Core` is built.
class CoreHost : public DialogHost,
                 public LetterEditor,
                 public MainMenu,
                 public OpenBookSource,
                 public TranslationService {};

/// How this run began. The shell changes both as the reader moves on.
struct RunFlags {
    /// Starts true in a run that found no stored profile.
    bool FIRSTLAUNCH = false;
    /// The book that a first launch opens, and whose content is fetched in the background.
    std::optional<BookId> DEFAULT_BOOK_FOR_QUESTS;
};

/// Texts that are translated once and keep the language in which the run began.
struct StartupTexts {
    std::string DEFAULT_TEXT;
    std::string DEFAULT_TEXT2;
    std::string DEFAULT_ANSWER;
    /// The captions of the publishing states 0, 1 and 2.
    std::array<std::string, 3> states;
};

/// The services that every screen and the engine stand on, for one run. Members are built from top
/// to bottom. Building reads what is stored, and saves nothing but the launch counter.
struct Core {
    Core(Platform& platform, const Edition& edition, Settings settings, CoreHost& host);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Platform& platform;
    /// With the switches of the system that it runs on.
    const Edition edition;
    const Settings settings;
    const Balance balance{settings};
    Lua lua;
    IdSource ids;

    Storage storage{platform.files, platform.timers, lua, settings};
    const BestList bestList{storage, lua};
    /// Measured again at every turn, before any later listener hears of it. `fontSize` starts as stored.
    ScreenMetrics screen{platform.scene.width(), platform.scene.height()};
    /// Starts with the stored e-mail and name. The shell fetches the password.
    Account account;
    /// The code of the interface language. A change shows in the next text that is translated.
    std::string CURRENT_LANGUAGE = "ru";
    Profile profile;
    Translator Rus;
    RunFlags run;
    StartupTexts texts;

    BackHandlers back;
    InterfaceKit zr_interface;
    Dialogs dialogs;
    NativeAlerts alerts{platform.alerts, zr_interface};
    Relayout relayout;

    /// True in the one single-book edition that ignores turns to landscape.
    bool staysInPortrait() const { return edition.SINGLE_BOOK_NUMBER == settings.portraitOnlyBook; }

private:
    void restoreReader();
    void translateStartupTexts();
    void followTurns();
    void writeTwinsAtTheEnd();
    void reportDamageTo(MainMenu& mainMenu);

    Lifetime lifetime_;
};

}  // namespace moon

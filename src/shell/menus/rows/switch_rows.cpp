/*
 * Builds the rows for settings that are on or off. Nearly all are described by a `ProfileSwitch`
 * constant: `rowOf` shows the present state, `askToFlip` asks, and after "Да" the flag is toggled
 * and the constant's `afterFlip` saves it and updates what is on screen. `nightMode` puts a check
 * in front of that path. The tester switch has its own dialog, which sets a value and does not
 * flip one.
 */
#include "core/profile.h"
#include "core/ui/dialogs.h"
#include "economy/notices.h"
#include "engine/downloads.h"
#include "engine/pipeline.h"
#include "engine/sounds.h"
#include "engine/variables.h"
#include "shell/menus/rows/common.h"

namespace moon::rows {
namespace {

/// The page has been shown again by then.
constexpr Milliseconds kSaveDelay = 1000ms;

// The flag has changed in memory already, only `updateProfile` waits. Two flips within a second
// lead to two calls, both with the profile as it stands by then.
void saveProfileSoon(Main& m) {
    m.timers.after(kSaveDelay, [&m] { m.profile.updateProfile(); });
}

// The kind is a template argument because `afterFlip` is a plain function pointer and could not
// carry it as a captured value.
template <Arrival kind>
void saveAndRefresh(Main& m) {
    saveProfileSoon(m);
    refreshPage(m, kind);
}

void followMusicSwitch(Main& m) {
    // The image queue is dropped whichever way the switch went, before a page is shown.
    m.downloads.queueImageLoader.reset();
    saveProfileSoon(m);
    // Runs after the toggle, so true means the music has just been turned off. Then the tracks are
    // disposed of and the current page is shown again. Otherwise the reader is taken to the first
    // page, as the dialog has warned, with `noCalc` set.
    if (m.profile.disableMusic()) {
        m.sounds.disposeAllMusic();
        m.sounds.oldBgMusic.reset();
        refreshPage(m, Arrival::Standard);
    } else {
        // The first page is the one that fetches a book's sounds.
        m.pipeline.showPageNew(AskedBy::Reader,
                               {.id = kFirstPage, .zr_transition = Arrival::Standard, .noCalc = true});
    }
}

// Saves at once and leaves the page alone. The menu is redrawn for the new state of the row, and
// the notice itself appears in the place it tells of: a set flag reads "Уведомления опущены".
void announceNoticePlace(Main& m) {
    m.profile.updateProfile();
    m.side_menu.redraw();
    m.notices.animate_new_announce(m.Rus("Уведомления ") +
                                   m.Rus(m.profile.lowerAnnounces() ? "опущены" : "в стандартном положении"));
}

/// A flag of the profile, with the texts of its row and of the dialog that flips it.
struct ProfileSwitch {
    // The texts for one value of the flag: `state` is the small second line of the row, `ending`
    // completes the question of the dialog.
    struct Wording {
        std::string_view state;
        /// Ends the question.
        std::string_view ending;
    };

    // A pointer to the member, so that one type serves every flag: it is read through `wording`
    // and flipped in `askToFlip`.
    FlagField Profile::*field;
    std::string_view caption;
    std::string_view header;
    std::string_view question;
    Wording whenSet;
    Wording whenClear;
    // Called without a check, so it must not be null. By default the profile is saved after the
    // delay and the page is shown again.
    void (*afterFlip)(Main&) = saveAndRefresh<Arrival::Standard>;

    // Describes the flag as it is now, before a flip. With night mode on, the row says
    // "Активирован" and the question ends by offering to turn it off.
    const Wording& wording(const Profile& profile) const { return (profile.*field)() ? whenSet : whenClear; }
};

// The flag is a negative one: set means no music, so `whenSet` speaks of music that is off.
constexpr ProfileSwitch kDisableMusic{
    .field = &Profile::disableMusic,
    .caption = "Настройки музыки",
    .header = "Настройки музыки",
    .question = "Сейчас музыка ",
    .whenSet = {"Выключена",
                "выключена. Если вы ее включите, то будете перенаправлены на первую страницу для загрузки. "
                "Ваш прогресс будет сохранен. Продолжить?"},
    .whenClear = {"Включена",
                  "включена. Если ее выключить, вам не нужно будет загружать музыку для чтения квеста. "
                  "Продолжить?"},
    .afterFlip = followMusicSwitch,
};

// Has its own `afterFlip`, since the change concerns the notices and not the page.
constexpr ProfileSwitch kLowerAnnounces{
    .field = &Profile::lowerAnnounces,
    .caption = "Опустить уведомления",
    .header = "Настройка положения уведомлений",
    .question = "Сейчас уведомления ",
    .whenSet = {"Опущены",
                "опущены. Если их просмотру ничего не мешает, можно вернуть их в изначальное положение. "
                "Продолжить?"},
    .whenClear = {"Без изменений",
                  "в стандартном положении. Если что-то мешает их просмотру, их можно опустить. Продолжить?"},
    .afterFlip = announceNoticePlace,
};

// The row built from this gets another listener in `nightMode`, which can refuse the dialog.
constexpr ProfileSwitch kNightMode{
    .field = &Profile::nightMode,
    .caption = "Ночной режим",
    .header = "Ночной режим",
    .question = "Ночной режим ",
    .whenSet = {"Активирован", "активирован. Вы хотите его отключить?"},
    .whenClear = {"Деактивирован",
                  "деактивирован. Ночное оформление квеста может конфликтовать с оформлением автора. "
                  "Вы хотите активировать ночной режим?"},
};

constexpr ProfileSwitch kEditorMode{
    .field = &Profile::editorMode,
    .caption = "Режим редактора",
    .header = "Режим редактора",
    .question = "Сейчас режим редактора ",
    .whenSet = {"Включен",
                "включен. Если сейчас Вы не хотите оставлять автору комментарий к странице, этот режим "
                "можно выключить. Продолжить?"},
    .whenClear = {"Выключен",
                  "выключен. Если Вы хотите прислать автору комментарий к странице (кнопка появится в низу "
                  "страницы), используйте этот режим. Продолжить?"},
};

constexpr ProfileSwitch kShowVars{
    .field = &Profile::showVars,
    .caption = "Показать переменные",
    .header = "Режим показа переменных",
    .question = "Режим показа переменных ",
    .whenSet = {"Активировано", "активирован. Вы хотите его отключить?"},
    .whenClear = {"Деактивировано",
                  "деактивирован. Включив его, вы сможете увидеть значения всех используемых переменных. "
                  "Вы хотите активировать режим?"},
};

// Has no builder of its own: `showVars` returns it as the second row.
constexpr ProfileSwitch kSortVars{
    .field = &Profile::sortVars,
    .caption = "Сортировка по алфавиту",
    .header = "Сортировка переменных",
    .question = "Сортировка переменных по алфавиту ",
    .whenSet = {"Активировано", "активирована. Отключить?"},
    .whenClear = {"Деактивировано", "деактивирована. Включить?"},
};

constexpr ProfileSwitch kExpandScrollPanel{
    .field = &Profile::expandScrollPanel,
    .caption = "Поднять режим скролла.",
    .header = "Настройка положения панели скролла",
    .question = "Сейчас панель скролла ",
    .whenSet = {"Поднят",
                "поднята. Если доступу к ней ничего не мешает, можно ее вернуть в изначальное положение. "
                "Продолжить?"},
    .whenClear = {"Без изменений",
                  "в стандартном положении. Если вам что-то мешает доступу к ней, ее можно приподнять. "
                  "Продолжить?"},
};

// Negative like `kDisableMusic`: a set flag means that notices are off, and the default of a clear
// one is "Включены".
constexpr ProfileSwitch kOffComments{
    .field = &Profile::offComments,
    .caption = "Выключить уведомления",
    .header = "Уведомления",
    .question = "Уведомления ",
    .whenSet = {"Выключены", "выключены. Вы хотите их включить?"},
    .whenClear = {"Включены", "включены. Выключить?"},
    .afterFlip = saveAndRefresh<Arrival::Instant>,
};

constexpr ProfileSwitch kHardcoreAuthor{
    .field = &Profile::hardcoreAuthor,
    .caption = "Продвинутый режим",
    .header = "Продвинутый режим",
    .question = "Режим продвинутого автора ",
    .whenSet = {"Активирован", "активирован. Вы хотите его отключить?"},
    .whenClear = {"Деактивирован",
                  "деактивирован. Включив его, вы получите удобные функции для быстрого набора операторов. "
                  "Вы хотите активировать режим?"},
};

// The question is joined from two parts that are translated separately: `question` has to end with
// a space and `ending` to go on in the same sentence. For music that gives "Сейчас музыка
// включена." and what follows.
void askToFlip(Main& m, const ProfileSwitch& setting) {
    confirm(m, setting.header, m.Rus(setting.question) + m.Rus(setting.wording(m.profile).ending),
            [&m, &setting] {
                (m.profile.*setting.field).toggle();
                // Comes after the toggle, because `followMusicSwitch` and `announceNoticePlace`
                // read the new value.
                setting.afterFlip(m);
            });
}

// The listener keeps a reference to `setting`, so only constants that live as long as the program
// may be passed, as those above do. A local one would be gone by the time of the tap.
MenuRow rowOf(Main& m, const ProfileSwitch& setting) {
    return withState(
        m, command(m, setting.caption, "settings-md.png", [&m, &setting] { askToFlip(m, setting); }),
        m.Rus(setting.wording(m.profile).state));
}

void askAboutTesterSwitch(Main& m) {
    // Makes the action for one answer. It sets the value outright, so choosing the state already
    // in force leaves it as it was.
    const auto turn = [&m](bool on) {
        return [&m, on] {
            m.profile.randomJSON.set(on);
            saveProfileSoon(m);
            m.side_menu.redraw();
        };
    };
    m.dialogs.showMessage({.header = m.Rus("Режим тестера"),
                           .text = m.Rus("Проверка стабильности при отсутствующих JSON-файлах."),
                           .answers = {{.text = m.Rus("Включить"), .afterClose = turn(true)},
                                       {.text = m.Rus("Выключить"), .afterClose = turn(false)}}});
}

}  // namespace

MenuRows disableMusic(Main& m) {
    return {rowOf(m, kDisableMusic)};
}

MenuRows lowerAnnounces(Main& m) {
    return {rowOf(m, kLowerAnnounces)};
}

MenuRows nightMode(Main& m) {
    MenuRow row = rowOf(m, kNightMode);
    // Replaces the listener from `rowOf`. The variable is checked at the tap, as it may change
    // after the row was built. While it is on, only the message appears and the flag keeps its
    // value, whether set or clear.
    row.listener = [&m] {
        if (!m.variables.isOn(sysvar::blockNightMode)) return askToFlip(m, kNightMode);
        m.dialogs.showMessage({.header = m.Rus(kNightMode.header),
                               .text = m.Rus("Автор этого квеста заблокировал ночной режим.")});
    };
    return {row};
}

MenuRows editorMode(Main& m) {
    return {rowOf(m, kEditorMode)};
}

MenuRows showVars(Main& m) {
    // Both rows are for authors: author mode must be on, or the book must come from the author's
    // own list. After `leaveAuthorMode` the second condition can still hold.
    if (!m.book.canEdit && !isOwnBook(m)) return {};
    return {rowOf(m, kShowVars), rowOf(m, kSortVars)};
}

MenuRows expandScrollPanel(Main& m) {
    return {rowOf(m, kExpandScrollPanel)};
}

MenuRows offComments(Main& m) {
    return {rowOf(m, kOffComments)};
}

MenuRows hardcoreAuthor(Main& m) {
    return {rowOf(m, kHardcoreAuthor)};
}

// Not built by `rowOf`, since its dialog offers two explicit answers in place of "Да" and "Нет".
MenuRows randomJSON(Main& m) {
    return {withState(m, command(m, "Случайный JSON", "", [&m] { askAboutTesterSwitch(m); }),
                      m.profile.randomJSON() ? "Включено" : "Выключено")};
}

}  // namespace moon::rows

/*
 * Decides whether the weekly notice is due, shows it and remembers the answer. The date of the
 * last showing and the answer are kept both in the profile and in storage. A day on which the
 * notice was not shown takes the answer back, so a new Sunday starts unanswered, and the notice
 * then returns at each start of that day until a button is pressed.
 */
#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "shell/start/start_screens.h"

// The weekly notice of `StartScreens`.
namespace moon {
namespace {

constexpr std::string_view kAnsweredKey = "showSpoilerDialog";

/// A date as the profile keeps it. A login replaces the profile, so each field has a storage key too.
using Date = std::array<std::pair<std::string, std::string>, 3>;

// The day has two digits: the 5th gives "05" and the 12th gives "12".
Date dateOf(const LocalTime& time) {
    return {{{"year", std::to_string(time.year)},
             {"month", std::string(time.monthAbbreviation())},
             {"dayMonth", (time.day < 10 ? "0" : "") + std::to_string(time.day)}}};
}

std::string keyOf(const std::string& field) {
    return "lastViewSundaySpoiler_" + field;
}

// Each field has to match in both places. When a login brings a profile with another date, the day
// counts as not shown.
bool wasShownOn(const Main& m, const Date& date) {
    return std::ranges::all_of(date, [&](const auto& entry) {
        const auto& [field, text] = entry;
        return m.profile.lastViewSundaySpoiler.value()[field].toText() == text &&
               m.storage.loadData(keyOf(field)) == text;
    });
}

void noteShownOn(Main& m, const Date& date) {
    for (const auto& [field, text] : date) {
        m.profile.lastViewSundaySpoiler().set(field, text);
        m.storage.saveData(keyOf(field), text);
    }
}

void noteAnswered(Main& m, bool answered) {
    m.profile.showSpoilerDialog.set(answered);
    m.profile.updateProfile();
    m.storage.saveData(kAnsweredKey, answered ? 1 : 0);
}

}  // namespace

void StartScreens::createSundaySpoilerDialog() {
    if (m.edition.SINGLE_BOOK_MODE) return;
    const LocalTime now = m.system.localTime();
    const bool shownToday = wasShownOn(m, dateOf(now));
    // Has to come before the answer is read, or last week's answer would keep this Sunday's notice
    // away.
    if (!shownToday) noteAnswered(m, false);
    const bool answered = m.profile.showSpoilerDialog() && m.storage.loadData(kAnsweredKey) != "0";
    if (now.weekday != Weekday::Sunday || answered) return;
    // Start-up and the continue screen both ask for it.
    if (std::exchange(sundayNoticeShown_, true)) return;

    // The date is noted before there is an answer. If the app is closed with the notice open, the
    // next start that Sunday finds the day shown but unanswered, and asks again.
    noteShownOn(m, dateOf(now));
    const auto visit = [this] {
        noteAnswered(m, true);
        m.system.openUrl(m.settings.groupLink);
    };
    m.dialogs.showMessage(
        {.header = m.Rus("«Воскресный спойлер»"),
         .text = m.Rus("В группе ВКонтакте проходит «воскресный спойлер»: рубрика, в которой авторы делятся "
                       "новостями о "
                       "квестах, над которыми сейчас работают. Присоединяйтесь!"),
         .answers = {{.text = m.Rus("Перейти"), .afterClose = visit},
                     {.text = m.Rus("Позже"), .afterClose = [this] { noteAnswered(m, true); }}}});
}

}  // namespace moon

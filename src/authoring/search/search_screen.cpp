/*
 * Runs the search screen from opening to closing. Opening hides the page beneath and takes over
 * the back key, and closing gives both back. A search checks the form, writes the backup if it is
 * to replace, changes the pages, saves and shows the report. Replacing and restoring only note
 * that the pages have changed; the page beneath is redrawn on closing. A relayout builds a second
 * screen and moves the state of the first into it.
 */
#include "authoring/search/search_screen.h"

#include "authoring/search/script_entry.h"
#include "authoring/search/search_report.h"
#include "core/core.h"
#include "core/main.h"
#include "engine/pipeline.h"
#include "engine/stories.h"

namespace moon {
namespace {

constexpr int kSearchLayer = 4;
constexpr Milliseconds kCloseDelay = 500ms;
constexpr Milliseconds kPickDelay = 1s;

// Translates all its texts itself, so callers pass the Russian originals.
void tell(Main& m, std::string_view header, std::string_view text, std::string_view answer) {
    m.dialogs.showMessage(
        {.header = m.Rus(header), .text = m.Rus(text), .answers = {{.text = m.Rus(answer)}}});
}

}  // namespace

SearchScreen::SearchScreen(Main& m) : m(m) {
    offerSearchToScripts(m);
    m.relayout.add(*this, Depth::Window);
}

void SearchScreen::searchInQuestInterface() {
    // If the screen is already open, this hands the back key back first. Otherwise closeByKey_
    // would be kept as the handler to return to, and closing would leave the key with it.
    close();
    keptBackHandler_ = m.back.screenHandler();
    m.back.install(closeByKey_);
    coveredPage_ = m.pipeline.view();
    coveredPage_.setVisible(false);

    searchGroup_ = m.zr_interface.newGroupOnLayer(kSearchLayer);
    form_ = SearchForm(m, searchGroup_,
                       {.search = [this] { search(); },
                        .close = [this] { m.timers.after(kCloseDelay, searchGroup_, [this] { close(); }); },
                        .help = [this] { m.system.openUrl(m.settings.searchManualLink); },
                        .restore = [this] { restore(); }});
}

void SearchScreen::keep() {
    // Before the page beneath is drawn anew, which takes the keyboard from the box that had it.
    kept_.reset();
    if (searchGroup_) kept_ = TypedInputs::of(searchGroup_);
}

void SearchScreen::bringBack() {
    const std::optional<TypedInputs> typed = std::exchange(kept_, std::nullopt);
    if (!typed || !searchGroup_) return;
    // Noted here because opening the screen calls close(), which clears the flag.
    const bool changed = changedPages_;
    // With the member emptied, close() finds no open screen: it neither removes the old group nor
    // redraws the page.
    const Group old = std::exchange(searchGroup_, {});
    const SearchForm filled = form_;
    searchInQuestInterface();
    form_.takeOver(filled, *typed);
    changedPages_ = changed;
    // Last, because takeOver() still reads the old switches.
    old.remove();
}

void SearchScreen::close() {
    const bool wasOpen = static_cast<bool>(searchGroup_);
    searchGroup_.remove();
    coveredPage_.setVisible(true);
    // A screen drawn meanwhile has the key, and keeps it.
    if (m.back.screenHandler() == closeByKey_) m.back.install(keptBackHandler_);
    // The flag is cleared even when no screen was open, so the exchange has to stand first in the
    // condition.
    if (!std::exchange(changedPages_, false) || !wasOpen) return;
    // The page beneath was drawn from the pages as they were before.
    if (coveredPage_ && coveredPage_ == m.pipeline.view() && m.book.currentPage) {
        m.pipeline.showPageNew(
            AskedBy::Reader, {.id = *m.book.currentPage, .zr_transition = Arrival::Instant, .noCalc = true});
    }
}

void SearchScreen::search() {
    const SearchParams params = form_.params();
    // The order matters: a refused form does not touch the backup, and a failed backup ends the
    // replacement before any page is changed.
    if (!accepts(params) || (params.replace && !writeBackup())) return;
    std::vector<SearchHit> hits = searchInQuest(m.book.pages(), params);
    if (params.replace && !hits.empty()) changedPages_ = true;
    m.stories.saveStory(Save::Hard);
    showSearchReport(m, {.hits = std::move(hits),
                         .replaced = params.replace.has_value(),
                         .onPick = [this](PageId page) { leaveFor(page); }});
}

bool SearchScreen::accepts(const SearchParams& params) {
    const auto refuse = [this](std::string_view reason) {
        tell(m, "Ошибка ввода данных", reason, "Ясно");
        return false;
    };
    if (params.sample.empty()) return refuse("Поле образца поиска не может быть пустым!");
    // With whole words asked for, "cat" passes and "cat!" is refused. A partial match accepts
    // both.
    if (params.partMatch || canMatchWholeWords(params.sample)) return true;
    return refuse(
        "При поиске полных совпадений образец должен начинаться и заканчиваться буквой или цифрой!");
}

bool SearchScreen::writeBackup() {
    // Needs its name: an unnamed temporary would be destroyed before the save begins.
    const Storage::FailureToldByCaller toldHere(m.storage);
    // The key is the same each time, so after two replacements in a row the backup holds the pages
    // as they were between them.
    if (m.storage.saveJson(m.book.key(book_key::search_backup), m.book.pages().table())) return true;
    m.dialogs.showError(m.Rus("Не удалось сохранить резервную копию квеста. Замена не выполнена."));
    return false;
}

void SearchScreen::restore() {
    const Table backup = m.storage.loadJson(m.book.key(book_key::search_backup)).asTable();
    // The first page serves as the sign that a backup was found.
    if (!Pages(backup).has(kFirstPage)) {
        return tell(m, "Квест не восстановлен!", "Не удалось восстановить квест: резервный файл не найден.",
                    "ОК");
    }
    // A write that fails is reported by the save itself.
    if (!m.stories.restorePages(backup)) return;
    changedPages_ = true;
    tell(m, "Квест успешно восстановлен!",
         "Ваш квест успешно восстановлен! Не забудьте сохранить его на сервер.", "ОК");
}

void SearchScreen::leaveFor(PageId page) {
    close();
    // Tied to the book, since close() has just removed the search group.
    m.timers.after(kPickDelay, m.book.lifetime(),
                   [this, page] { m.pipeline.showPageNew(AskedBy::Reader, {.id = page}); });
}

}  // namespace moon

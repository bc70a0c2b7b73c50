#include "authoring/publishing.h"

#include "core/core.h"
#include "core/ls.h"
#include "core/main.h"
#include "engine/check.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/server_client.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

constexpr Milliseconds kQuestionBeat = 2s;
constexpr Milliseconds kCopyReportDelay = 2s;
constexpr std::string_view kStateWaits =
    "Сервер не получил новое состояние квеста. Оно будет отправлено при следующем сохранении на сервер.";

struct Question {
    std::string_view text;
    std::string_view yes;
    std::string_view no;
    /// What an author who says no is told.
    std::string_view advice;
};

constexpr Question kQuestions[] = {
    {"Вы проверили ваш квест на соответствие правилам Русского Языка?", "Проверили", "Ещё нет",
     "Пожалуйста, проверьте квест на наличие орфографических и пунктуационных ошибок перед публикацией."},
    {"Ваш квест полностью завершён?", "Полностью", "Не совсем",
     "Пожалуйста, используйте режим тестирования для незавершённых квестов."},
    {"Первая страница вашего квеста помогает игроку понять, что его ждёт в квесте?", "Помогает", "Не уверен",
     "Пожалуйста, в двух словах опишите на первой странице сюжет вашего квеста и особенности геймплея."},
};

void tell(Main& m, std::string_view title, std::string_view message) {
    m.alerts.showAlert(m.Rus(title), m.Rus(message), {m.Rus("Ок")});
}

void changeState(Main& m, BookState state) {
    // Outside author mode nothing is uploaded, and the author may have left it between two questions.
    if (!m.book.canEdit) return;
    m.stories.chooseState(state);
    m.stories.saveStoryToServer([&m, state, opened = m.book.lifetime()](UploadResult result) {
        if (result == UploadResult::Saved) {
            if (state == BookState::Published) tell(m, "Поздравляем", "Поздравляем, ваш квест опубликован!");
        } else if (!opened.gone() && m.book.waitingState == state) {
            // Only this upload tells: later ones that fail say nothing more of the state.
            tell(m, ls::book_state, kStateWaits);
        }
    });
}

/// One run through the questions. Each comes on a beat that is counted from the start of the run.
struct Questionnaire {
    Main& m;
    Milliseconds start = m.clock.elapsed();

    void askOnNextBeat(std::size_t index) const {
        const Milliseconds delay = kQuestionBeat - (m.clock.elapsed() - start) % kQuestionBeat;
        m.timers.after(delay, m.book.lifetime(), [*this, index] { ask(index); });
    }

    void ask(std::size_t index) const {
        const Question& question = kQuestions[index];
        const auto goOn = [*this, next = index + 1] {
            next < std::size(kQuestions) ? askOnNextBeat(next) : changeState(m, BookState::Published);
        };
        const auto advise = [&m = m, &question] { tell(m, "Вопрос", question.advice); };
        m.alerts.showAlert(m.Rus("Вопрос"), m.Rus(question.text),
                           {{m.Rus(question.yes), goOn}, {m.Rus(question.no), advise}});
    }
};

struct Confirmation {
    std::string_view title;
    std::string_view message;
    std::string_view cancel;
    std::string_view yes;
};

/// Takes the busy lock and asks. `action` inherits the take; any other outcome releases it.
void confirmUnderLock(Main& m, const Confirmation& texts,
                      const std::function<void(BookId, BusyHold)>& action) {
    const auto book = m.book.bookId();
    if (!book) return;
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    const auto release = [&m, hold] { m.busy.lockOut(hold); };
    m.alerts.showAlert(
        m.Rus(texts.title), m.Rus(texts.message),
        {{m.Rus(texts.cancel), release}, {m.Rus(texts.yes), [action, book, hold] { action(*book, hold); }}},
        release);
}

/// The states on offer are judged by the book as it is now, and its page shows what was found.
void checkOpenBook(Main& m) {
    const std::size_t checksBefore = m.check.runs();
    m.pipeline.showPageNew(
        AskedBy::Reader,
        {.id = m.book.currentPage, .zr_transition = Arrival::Instant, .lookForMissing = true});
    // A page change under way puts that draw off, and the offer cannot wait for it.
    if (m.check.runs() == checksBefore) m.check.lookForMissing();
}

void copyOnServer(Main& m, BookId book) {
    // Free by now, as a rule: the upload before it has let go of its own take. Over another's wait
    // the copy goes all the same, without a wait of its own.
    const BusyHold hold = m.busy.isntLocked();
    m.server.books.copyExactBook(book, hold, [&m, hold](const std::optional<std::string>& answer) {
        m.timers.after(kCopyReportDelay, [&m, hold, copied = answer == "ok"] {
            if (copied) tell(m, ls::do_copy_book_ready, ls::do_copy_book_ready_desc);
            m.busy.lockOut(hold);
        });
    });
}

void deleteOnServer(Main& m, BookId book, BusyHold hold) {
    m.server.books.deleteBook(book, hold,
                              [&m, hold, opened = m.book.lifetime()](const std::optional<std::string>&) {
                                  m.busy.lockOut(hold);
                                  if (opened.gone()) return;
                                  m.pipeline.goAway();
                                  m.catalogue.showMyBooks();
                              });
}

}  // namespace

void Publishing::changeStateFunction() {
    checkOpenBook(m);
    const auto offer = [this](std::string_view message, std::vector<AlertButton> buttons) {
        m.alerts.showAlert(m.Rus(ls::book_state), m.Rus(message), std::move(buttons));
    };
    const AlertButton publish{m.Rus(ls::book_state_publish), [this] { questionsBeforePublic(); }};
    const AlertButton test{m.Rus(ls::book_state_test), [this] { changeState(m, BookState::Testing); }};
    const AlertButton draft{m.Rus(ls::book_state_in_work), [this] { changeState(m, BookState::InProgress); }};

    if (!m.check.forbidPublication() || m.system.info().simulator) {
        offer(ls::book_state_all_right, {publish, test, draft});
    } else if (!m.check.forbidTest()) {
        offer(ls::book_state_not_enough_pages, {test, draft});
    } else {
        offer(ls::book_state_can_not_publish, {m.Rus(ls::ok)});
    }
}

void Publishing::questionsBeforePublic() {
    if (m.profile.currentEditGenre()) return Questionnaire{m}.askOnNextBeat(0);
    const auto chooseGenre = [this] { m.side_menu.showSubLayout(MenuLayout::SelectGenreAuthor); };
    m.alerts.showAlert(m.Rus("Ошибка"), m.Rus("Перед публикацией укажите жанр"),
                       {{m.Rus("Выбрать жанр"), chooseGenre}});
}

void Publishing::renameFunction() {
    m.forms.showRenameWindow();
    m.pipeline.goAway();
}

void Publishing::copyFunction() {
    confirmUnderLock(
        m, {ls::do_copy_book, ls::do_copy_book_desc, ls::do_copy_book_cancel, ls::do_copy_book_yes},
        [this](BookId book, BusyHold hold) {
            m.stories.saveStoryToServer([this, book](UploadResult) { copyOnServer(m, book); }, hold);
        });
}

void Publishing::deleteMyQuestFunction() {
    confirmUnderLock(
        m, {ls::do_delete_book, ls::do_delete_book_desc, ls::do_delete_book_cancel, ls::do_delete_book_yes},
        [this](BookId book, BusyHold hold) { deleteOnServer(m, book, hold); });
}

}  // namespace moon

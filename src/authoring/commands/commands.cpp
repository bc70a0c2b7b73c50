/*
 * Runs the commands typed into answers and serves as the host that `runCommand` calls for whatever
 * lies beyond the answer: downloads, dialogs, timers and copying between books. `saveOperators`
 * leaves saving to its caller. Results that arrive later, in `takeModule` and `copyAsAuthor`,
 * therefore mark the changed page, save the story and show the page themselves. Their callbacks
 * hold the book's lifetime and leave the book alone once that is `gone`.
 */
#include "authoring/commands/commands.h"

#include <algorithm>

#include "authoring/commands/page_words.h"
#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "online/server/outside_services.h"
#include "online/server/server_client.h"
#include "shell/busy_lock.h"

namespace moon {
namespace {

constexpr Milliseconds kAuthorQuestionDelay = 500ms;

}  // namespace

Commands::Commands(Main& m) : helpTexts(translateHelpTexts(m.Rus)), m(m) {
    offerHistoryQueries();
}

void Commands::offerHistoryQueries() {
    // Scripts hold both sets and may put anything there; the answer is true or nothing all the same.
    const auto holds = [](const Table& visited, const std::string& key) {
        return visited[key].truthy() ? Value(true) : Value();
    };
    // Both functions capture `this`, so this object must outlive any script that can call them.
    m.sandbox.define("isHistoryContain", m.lua.function([this, holds](const Args& args) {
        // A second argument narrows the question to a tab: `("intro", "map")` looks up
        // `intro_map`, and `("intro")` alone looks up `intro`.
        const std::string tab = args[1].truthy() ? "_" + args[1].textForm() : "";
        return holds(m.history.assocPagesStack(), args[0].textForm() + tab);
    }));
    m.sandbox.define("isGlobalHistoryContain", m.lua.function([this, holds](const Args& args) {
        return holds(m.history.totalPagesStack(), args[0].textForm());
    }));
}

bool Commands::saveOperators(const CommandRequest& request) {
    // The host interface is inherited privately, so only code of this class can pass `*this` as
    // the host.
    return runCommand(request.text, {.lua = m.lua,
                                     .host = *this,
                                     .pages = m.book.pages(),
                                     .book = m.book.bookId(),
                                     .pageId = m.book.id,
                                     .position = request.i,
                                     .noInversions = request.noInversions});
}

PageId Commands::findEmptyPage() {
    return m.book.findEmptyPage();
}

Value Commands::variable(std::string_view name) {
    return m.variables.get(name);
}

void Commands::dropTimer(const std::string& name) {
    m.answerTimers.erase(name);
}

void Commands::fetchSound(const std::string& link) {
    const auto file = m.downloads.fileOf(link);
    // A file that is present but does not load as a stream is treated like a missing one and
    // downloaded again.
    if (file && m.platform.audio.loadStream(*file)) return;
    m.platform.http.download({.url = removeSpaces(link),
                              .directory = m.downloads.contentDirectory(),
                              .name = nameForImages(link)});
}

void Commands::fetchModule(const std::string& link, const Answer& answer, PageId page) {
    // The reply can come after this call has returned, so the link, the answer and the page are
    // captured as copies.
    m.server.scripts.loadLua(link, [=, this, book = m.book.lifetime()](const std::string& text) {
        // The answer may have been moved meanwhile, or deleted.
        const auto isIt = [&](const Answer& stored) { return stored.table() == answer.table(); };
        // `gone` is tested first, since another book may be open by now and have a page of the
        // same number.
        if (!book.gone() && std::ranges::any_of(m.book.page(page).answers(), isIt))
            takeModule(link, text, answer, page);
    });
}

void Commands::takeModule(const std::string& link, const std::string& text, const Answer& answer,
                          PageId page) {
    // `x = 1` becomes the body of `lua_do`. The line break before `end` matters: without it a
    // module whose last line is a `--` comment would swallow the `end`.
    const std::string code = "function lua_do()\n" + text + "\nend";
    // Only the replacement of code stored earlier is announced and checked; a first load passes
    // without either.
    if (const auto old = answer.get(field::lua_do).asText()) {
        m.notices.animate_new_announce(m.Rus("Луа модуль обновлён. Символов до/после: ") +
                                       std::to_string(old->size()) + "/" + std::to_string(code.size()));
        checkScript(code);
    }
    answer.set(field::lua_do, code);
    answer.set(field::module, true);
    answer.set(field::moduleUrl, link);
    // The mark comes before the save, so that the save finds this page among the changed parts.
    m.book.whatPartShouldISave.mark(page);
    m.stories.saveStory();
    m.pipeline.showPageNew(AskedBy::Reader, {.id = page});
}

void Commands::checkScript(const std::string& code) {
    m.outside.luaCheck(code, [this](const Table& reply) { luacheckListenerOnSave(reply); });
}

void Commands::luacheckListenerOnSave(const Table& reply) {
    const Value errors = reply["Errors"];
    // A reply whose `Errors` is missing or false counts as a clean result.
    if (!errors.truthy()) return m.notices.animate_new_announce("Ошибок в луа-коде не обнаружено");
    m.dialogs.showMessage(
        {.header = "Ошибка", .text = "Обнаружена ошибка в луа-коде. Подробности: " + errors.textForm()});
}

Pages Commands::readSource(BookId book) {
    const Pages pages = m.bookFiles.readStored(book);
    // The first page serves as the test of whether the book is there at all. The author is told
    // here, so callers simply return on an empty result.
    if (pages.has(kFirstPage)) return pages;
    m.dialogs.showError(
        m.Rus("Квест не обнаружен на устройстве. Для того чтобы копировать из квеста, загрузите его, "
              "воспользовавшись поиском по номеру."));
    return {};
}

void Commands::copyFromBook(BookId book, PageId source) {
    const Pages pages = readSource(book);
    if (!pages) return;
    // With copying allowed the page is appended at once, within the running command, and the
    // caller of `saveOperators` saves it. Otherwise the server is asked first, and `copyAsAuthor`
    // finishes the work.
    if (command::allowsCopying(pages)) return command::appendPage(pages.page(source), m.book.page(m.book.id));

    m.notices.animate_new_announce(m.Rus("Необходимо обращение к серверу. Пожалуйста, подождите..."));
    // Two waits need two guards: the timer is given the book's lifetime, and a new one taken when
    // it fires covers the wait for the server. `canEdit` is read only when the reply is there, as
    // it may have changed by then.
    m.timers.after(kAuthorQuestionDelay, m.book.lifetime(), [=, this] {
        m.server.books.isAuthor(book, [=, this, target = m.book.lifetime()](bool isAuthor) {
            if (!target.gone() && m.book.canEdit) copyAsAuthor(book, source, isAuthor);
        });
    });
}

void Commands::copyAsAuthor(BookId book, PageId source, bool isAuthor) {
    // Read again rather than kept from before the wait, because the stored book may have been
    // changed or removed meanwhile.
    const Pages pages = readSource(book);
    if (!pages) return;
    if (!isAuthor) {
        return m.dialogs.showError(m.Rus(
            "Для того, чтобы копировать из квеста, необходимо быть его автором. Автор может разрешить "
            "копирование всем с помощью команды var set [\"global allowCopy\", 1] на первой странице."));
    }
    command::appendPage(pages.page(source), m.book.page(m.book.id));
    m.book.whatPartShouldISave.mark(m.book.id);
    m.stories.saveStory();
    m.pipeline.showPageNew(AskedBy::Reader, {.id = m.book.id, .zr_transition = Arrival::Instant});
    m.notices.animate_new_announce(m.Rus("Копирование успешно!"));
}

bool Commands::setPagePicture(const std::string& link, const Answer& answer, PageId page) {
    // The hold goes along to the loading of the picture. Without one nothing is started, and on
    // false the `link` word hands its text back as a caption.
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return false;
    m.imageSetters.loadAndCheckPageImg(link, answer, page, hold);
    return true;
}

void Commands::reportBadPrice() {
    m.dialogs.showError(m.Rus("Указана некорректная цена. Она будет изменена на стандартную (1)."));
}

// A count of 0 marks nothing, but the author still sees the message.
void Commands::reportReplacements(int count) {
    // The answers replaced lie anywhere in the book.
    if (count > 0) m.book.whatPartShouldISave.markAll();
    m.dialogs.showMessage(
        {.header = "ultra_copy", .text = m.Rus("Количество замен: ") + std::to_string(count)});
}

}  // namespace moon

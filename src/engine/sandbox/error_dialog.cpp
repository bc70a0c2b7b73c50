/*
 * Reports a failed script in a dialog that names the function, the page and the shortened message.
 * `showScriptError` finds the page, fills a `Report` and opens it; if the report has code, its
 * dialog and the code dialog lead to each other through their answers. Those answers keep the
 * report by value, because they run after the function has returned.
 */
#include "engine/sandbox/error_dialog.h"

#include "core/core.h"
#include "engine/engine.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr double kCodeFontSize = 0.65;

// A script chooses how long its messages are, and how many of them there are.
constexpr std::size_t kMaxKindBytes = 100;
constexpr std::size_t kMaxMessageBytes = 2'000;
constexpr std::size_t kMaxCodeBytes = 100'000;
constexpr std::size_t kMaxWaitingDialogs = 20;

struct Report {
    std::string text;
    /// Only for the book's author.
    std::optional<std::string> code;
};

bool holds(const Page& page, const AuthorScript& script) {
    // The field is named by `kind`, and its text must equal the script's code exactly.
    for (const Answer& answer : page.answers()) {
        if (answer.table().textView(script.kind) == script.code) return true;
    }
    return false;
}

/// The author has to look on an included page for a script that came from there.
PageId pageToBlame(const Engine& engine, PageId page, const AuthorScript& script) {
    PageId blamed = page;
    for (const Answer& answer : engine.book.page(page).answers()) {
        const auto included = engine.variables.operand(answer.first(field::run)).asInt();
        // A `run` that yields no page number is passed over. If several included pages hold the
        // script, the last one is named.
        if (included && holds(engine.book.page(*included), script)) blamed = *included;
    }
    return blamed;
}

std::string describe(Translator& Rus, std::string_view kind, PageId page, std::string_view message) {
    constexpr std::string_view kEndOfChunkName = "]:";
    std::string text = Rus("Ошибка в функции ");
    text += kind.empty() ? "runLua" : utf8::cut(kind, kMaxKindBytes);
    text += Rus(" на странице ") + std::to_string(page) + ".\n";
    // Lua puts the chunk name before the line number, as in `[string "x"]:3: oops`. Everything up
    // to the mark is dropped, which leaves `3: oops` after the word for the line. A message
    // without the mark is kept from its start.
    if (const std::size_t end = message.find(kEndOfChunkName); end != message.npos) {
        text += Rus("Строка ");
        message.remove_prefix(end + kEndOfChunkName.size());
    }
    return text.append(utf8::cut(message, kMaxMessageBytes));
}

void showReport(Core& core, const Report& report);

// Needs a report with code; it is reached only through the answer that `showReport` adds in that
// case.
void showCode(Core& core, const Report& report) {
    core.dialogs.showMessage({
        .header = core.Rus("Код функции с ошибкой"),
        .text = *report.code,
        .answers = {{.text = core.Rus("Ок")},
                    {.text = core.Rus("Назад"), .afterClose = [&core, report] { showReport(core, report); }}},
        .fontSizeForBody = kCodeFontSize,
    });
}

void showReport(Core& core, const Report& report) {
    DialogOptions dialog{
        .header = core.Rus("Ошибка Lua"), .text = report.text, .answers = {{core.Rus("Ок")}}};
    if (report.code) {
        dialog.answers.push_back({.text = core.Rus("Показать код с ошибкой"),
                                  .afterClose = [&core, report] { showCode(core, report); }});
    }
    core.dialogs.showMessage(std::move(dialog));
}

}  // namespace

void showScriptError(Engine& engine, const AuthorScript& script, std::optional<PageId> page,
                     std::string_view message, ScriptFailure failure) {
    // With 20 dialogs waiting a further error is dropped, but a stop still gets its dialog.
    if (failure == ScriptFailure::Error && engine.core.dialogs.waitingCount() >= kMaxWaitingDialogs) return;
    const PageId blamed = pageToBlame(engine, page.value_or(kFirstPage), script);
    Report report{describe(engine.core.Rus, script.kind, blamed, message)};
    if (engine.book.canEdit || engine.ports.catalogue.isMyBooksList()) {
        report.code = utf8::cut(script.code, kMaxCodeBytes);
    }
    showReport(engine.core, report);
}

}  // namespace moon

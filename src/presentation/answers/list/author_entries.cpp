/*
 * Appends the entries that an author sees beside a page's own answers: editing, book pictures,
 * history, incoming links, problems and the image chooser. The functions keep no state, and the
 * order of calls is the order in the list. Where a result has not been asked for yet, an entry
 * that asks for it stands in its place.
 */
#include "presentation/answers/list/author_entries.h"

#include <algorithm>

#include "core/ls.h"
#include "core/settings.h"
#include "core/translator.h"
#include "script/tables.h"
#include "script/utf8.h"

namespace moon {
namespace {

// Counted in bytes: a Cyrillic letter takes two in UTF-8, so Russian text gets at most 37 letters.
constexpr std::size_t kPageExcerptBytes = 75;
/// Makes a row of the image chooser tall enough for its picture.
constexpr std::string_view kRoomForImage = "\n\n\n\n\n";

std::string excerptOf(const Page& page) {
    std::string excerpt(utf8::cut(page.text(), kPageExcerptBytes));
    // Line breaks become spaces, so that the excerpt adds no lines to its entry.
    std::ranges::replace_if(
        excerpt, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return excerpt;
}

}  // namespace

void addRemark(AnswerList& list, std::string text) {
    list.add({.text = std::move(text), .flag = field::comment, .hideEdit = true});
}

void addAuthorEntries(AnswerList& list, Translator& Rus, const AuthorPosition& position) {
    // The new answer carries the page the author came from, while the picture entry carries the
    // current page.
    list.add({.kind = EntryKind::New, .text = Rus(ls::show_page_add_variant), .id = position.previous});
    list.add({.kind = EntryKind::NewImage,
              .text = Rus("Добавить картинку"),
              .id = position.page,
              .hideEdit = true});
    // Added even when there is nothing to go back to; its id is then empty.
    list.add({.kind = EntryKind::AuthorBack,
              .text = Rus(ls::show_page_back),
              .id = position.back,
              .flag = field::isBack});
}

void addBookPictureEntries(AnswerList& list, Translator& Rus, const BookPictures& pictures) {
    const auto add = [&](EntryKind kind, std::string_view label, const std::optional<std::string>& link,
                         ls::Text invitation) {
        // The kind is the same with or without a link; only the text changes, from the label and
        // link to an invitation.
        list.add({.kind = kind, .text = link ? Rus(label) + *link : Rus(invitation)});
    };
    // A cover of one character or none counts as no cover, and the invitation is shown.
    const bool hasCover = pictures.cover && utf8::length(*pictures.cover) > 1;
    add(EntryKind::SetCover, "Обложка:\n", hasCover ? pictures.cover : std::nullopt,
        ls::show_page_change_cover);
    add(EntryKind::SetBg, "Фон:\n", pictures.bgImg, ls::show_page_change_bg);
    add(EntryKind::SetPage, "Страницы:\n", pictures.pageImg, ls::show_page_change_page);
}

void addHistoryEntries(AnswerList& list, Translator& Rus, const Table& pagesStack, PageId page) {
    std::string text = Rus(ls::show_page_visits_history);
    for (const Value& visit : pagesStack) text += printTable(visit) + ", ";
    addRemark(list, std::move(text));

    if (page != kFirstPage) return;
    list.add({.kind = EntryKind::ResetGlobalHistory,
              .text = Rus("Сбросить глобальную историю прогресса"),
              .hideEdit = true});
}

void addPagesLeadingHere(AnswerList& list, Translator& Rus, const Pages& pages,
                         std::span<const PageId> found) {
    // An empty span stands both for a search that was not asked for and for one that found
    // nothing.
    if (found.empty()) {
        list.add({.kind = EntryKind::ShowPagesLeadingHere,
                  .text = Rus("Показать страницы, ведущие на эту страницу"),
                  .hideEdit = true});
        return;
    }
    addRemark(list, Rus(ls::show_page_this_page_is_child_for));
    for (const PageId page : found) {
        list.add({.text = "№ " + std::to_string(page) + " (" + excerptOf(pages.page(page)) + ")",
                  .id = page,
                  .hideEdit = true});
    }
}

void addProblems(AnswerList& list, Translator& Rus, const std::optional<Problems>& problems) {
    // Unlike the pages above, a check that has run is told apart from one that has not: its report
    // is added even if there is no next problem page.
    if (!problems) {
        list.add({.kind = EntryKind::ShowErrors, .text = Rus("Показать ошибки"), .hideEdit = true});
        return;
    }
    if (const auto next = problems->nextProblemPageId) {
        list.add({.text = Rus(ls::show_page_next_problem_page), .id = *next, .hideEdit = true});
    }
    addRemark(list, problems->report);
}

void addImageChooser(AnswerList& list, Translator& Rus, const AuthorPosition& position,
                     const Settings& settings, const Table& usedImages) {
    list.add({.kind = EntryKind::LeaveChooser, .text = Rus("Назад"), .id = position.page, .hideEdit = true});
    // The address belongs to the answer and not to the entry, so it is set on what add() returns.
    list.add({.text = Rus("Перейти на") + " " + settings.imageHostName + " " + Rus("для закачки"),
              .hideEdit = true})
        .answer.set(field::url, settings.imageHostLink);
    list.add({.kind = EntryKind::NewImageInserter,
              .text = Rus("Нажмите, чтобы вставить ссылку"),
              .id = position.previous,
              .hideEdit = true});

    // Counts the rows shown, not the items read: if the second of three items is no text, the rows
    // are still 1) and 2).
    int number = 0;
    for (const Value& used : usedImages) {
        const auto link = used.asText();
        if (!link) continue;
        const std::string text = std::to_string(++number) + ") " + *link + std::string(kRoomForImage);
        // The link is also kept by itself, since the text mixes it with the number and the blank
        // lines.
        list.add({.kind = EntryKind::UsedImage, .text = text, .hideEdit = true}).image = *link;
    }
}

}  // namespace moon

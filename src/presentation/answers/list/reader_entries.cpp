/*
 * Appends the entries that lead a reader on where the book's own answers do not: ways back, a
 * choice to continue, and offers to download files. Entries go in at the end of the list, so the
 * order of the calls is the order of the list. The download offers also fill list.download, which
 * records what is to be fetched. Captions are translated in pieces with the counts joined in
 * between, so the numbers never reach the translator.
 */
#include "presentation/answers/list/reader_entries.h"

#include "core/ls.h"
#include "core/translator.h"
#include "engine/content.h"

namespace moon {
namespace {

struct PromptTexts {
    std::string button;
    std::string note;
};

PromptTexts textsOf(const BookContentPrompt& prompt, Translator& Rus) {
    const auto count = [](std::optional<int> files) { return std::to_string(files.value_or(0)); };
    // Tests whether a kind is offered, not how many files it has, so a count of 0 still selects
    // its text. With 12 images and 3 sounds the button names both numbers.
    if (prompt.images && prompt.sounds) {
        return {Rus("Закачать все картинки (") + count(prompt.images) + Rus(" штук) и музыку (") +
                    count(prompt.sounds) + Rus(" штук)"),
                Rus("Чтобы продолжить, вам необходимо загрузить все картинки и музыку. Используйте кнопку "
                    "выше.\nЕсли вы не хотите загружать музыку, выключите ее, открыв боковое меню.")};
    }
    if (prompt.images) {
        return {Rus("Закачать все картинки (") + count(prompt.images) + Rus(" штук)"),
                Rus("Чтобы продолжить, вам необходимо загрузить все картинки. Используйте кнопку выше.")};
    }
    // Also reached when neither kind is set, which would offer 0 music files; callers set at least
    // one.
    return {Rus("Закачать всю музыку (") + count(prompt.sounds) + Rus(" штук)"),
            Rus("Чтобы продолжить, вам необходимо загрузить всю музыку. Используйте кнопку выше.\nЕсли вы "
                "не хотите загружать музыку, выключите ее, открыв боковое меню.")};
}

/// Keeps what the entry has and takes the rest from `settings`, but for the fields that would hide it.
void dressAs(AnswerListEntry& entry, const Answer& settings) {
    // Erased before the entry's own fields are copied in below, so the entry can still bring a
    // field of the same name.
    for (const Field hiding : {field::calculate, field::super_calculate, field::run, field::merge,
                               field::contentList, field::comment}) {
        settings.erase(hiding);
    }
    // The entry's value wins over one of the same key: the no_transition set by
    // addPageContentPrompt survives, while fields found only in `settings` stay.
    for (const auto& [key, value] : entry.answer.table().entries()) settings.table().set(key, value);
    entry.answer = settings;
    // The mark that loadPageAnswers gives to the book's own answers.
    entry.regular = true;
}

}  // namespace

void addDeadEndEntries(AnswerList& list, Translator& Rus, PageRef previous) {
    list.add({.text = Rus(ls::show_page_one_step_back), .id = previous, .flag = field::isBack});
    list.add({.kind = EntryKind::GoToStart, .text = Rus(ls::show_page_go_to_start)});
}

void addContinueEntries(AnswerList& list, Translator& Rus, PageRef lastRead) {
    list.add({.kind = EntryKind::Continue,
              .text = Rus("Продолжить"),
              .id = lastRead,
              .flag = field::middle_answer});
    list.add({.kind = EntryKind::Restart, .text = Rus("Начать с начала"), .flag = field::middle_answer});
    list.addNote("      ");
}

void addBookContentPrompt(AnswerList& list, Translator& Rus, const BookContentPrompt& prompt) {
    const PromptTexts texts = textsOf(prompt, Rus);
    if (prompt.noteFirst) list.addNote(texts.note);
    list.add({.kind = EntryKind::Download, .text = texts.button});
    if (!prompt.noteFirst) list.addNote(texts.note);
    // Only the kinds are passed on; the counts serve the caption alone.
    list.download = {.images = prompt.images.has_value(), .sounds = prompt.sounds.has_value()};
}

void addPageContentPrompt(AnswerList& list, Translator& Rus, const PageContentPrompt& prompt) {
    const std::string files = std::to_string(howManyURLsInList(prompt.contentList));
    // Refers to an element inside the list, so all changes to it are made before addNote below
    // adds another element.
    AnswerListEntry& entry = list.add({.kind = EntryKind::Download,
                                       .text = Rus("Загрузить\n(") + files + Rus(" файлов)"),
                                       .id = prompt.page,
                                       .flag = field::middle_answer});
    // changePage stops at this field, so the prompt does not turn the page by that route.
    entry.answer.set(field::no_transition, true);
    entry.instantLaunchFunc = prompt.startsByItself;
    if (prompt.settings) dressAs(entry, prompt.settings);

    // A download that starts by itself needs no request to the reader, so the note is left out.
    if (!prompt.startsByItself) {
        list.addNote(Rus("Чтобы продолжить, вам необходимо загрузить изображения и звук."), prompt.page);
    }
    list.download = {.contentList = prompt.contentList};
}

}  // namespace moon

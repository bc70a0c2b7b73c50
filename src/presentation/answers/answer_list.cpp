/*
 * Turns the app's own entries into answer records like a book's, so that both kinds share one list
 * and one way of drawing.
 */
#include "presentation/answers/answer_list.h"

#include "script/lua.h"

namespace moon {

bool AnswerListEntry::isPlainComment() const {
    return isComment() && kind != EntryKind::TrueComment && !answer.has(field::bgAnswerImage) &&
           !answer.has(field::answerImage) && !answer.has(field::answerIcon);
}

AnswerListEntry& AnswerList::add(const AppEntry& entry) {
    const Answer answer(lua_->record({{field::text, entry.text}}));
    // An entry without an id gets no such field at all; by default it points to the first page.
    if (entry.id) answer.set(field::id, entry.id->toValue(*lua_));
    if (entry.flag) answer.set(*entry.flag, true);
    // Growing the vector may move its entries, which ends earlier references.
    entries.push_back({.answer = answer, .kind = entry.kind, .hideEdit = entry.hideEdit});
    return entries.back();
}

void AnswerList::addNote(std::string text, PageRef id) {
    add({.text = std::move(text), .id = id, .flag = field::comment});
}

void AnswerList::addSpacers(int count) {
    for (int n = 0; n < count; ++n) add({.text = std::string(kSpacerText)});
}

}  // namespace moon

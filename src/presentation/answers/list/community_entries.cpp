/*
 * Appends ratings, review entries and comments to the list of a page. What appears depends on the
 * rating already given, on whether the user edits the book, and on the page. Each comment passes a
 * filter, gets a label for its writer and its target, and becomes one entry.
 */
#include "presentation/answers/list/community_entries.h"

#include "core/ls.h"
#include "core/translator.h"
#include "online/server/catalogue_data.h"
#include "script/numbers.h"

namespace moon {
namespace {

constexpr int kSpacersBeforeAuthorNote = 4;

// Being the author outranks being a moderator when both flags are set.
CommentWriter writerOf(const Comment& comment) {
    if (comment.is_author) return CommentWriter::Author;
    return comment.is_moderator ? CommentWriter::Moderator : CommentWriter::Reader;
}

// A comment on page 1 is a public review, and one on any other page is a note to the author. An
// author on page 1 sees the notes of pages 5 and 7, on page 5 just those of page 5, and the
// reviews on neither.
bool isListed(const Comment& comment, const CommentAudience& audience) {
    if (comment.isPaymentNote) return false;
    const bool isReview = comment.page == kFirstPage;
    if (!audience.canEdit) return isReview;
    return !isReview && (audience.page == kFirstPage || audience.page == comment.page);
}

std::string labelOf(const Comment& comment, const CommentAudience& audience, Translator& Rus) {
    const std::string name = comment.username ? *comment.username : Rus(ls::anonym);
    const bool isReply = comment.target_user.has_value();
    // isReply is needed because two empty ids compare equal: without it, a comment aimed at nobody
    // would look like a reply to a user without an id. This case comes before the switch, so a
    // reply to the user names its writer even if that is the author.
    if (isReply && comment.target_user == audience.userId) {
        return name + Rus(" ответил(а) на ваш комментарий: \"");
    }
    // The labels spelled out here end in an opening quote mark, which showComments closes after
    // the text.
    switch (writerOf(comment)) {
        case CommentWriter::Author: return isReply ? Rus("Ответ автора: \"") : Rus("Отзыв автора: \"");
        case CommentWriter::Moderator:
            return isReply ? Rus("Ответ модератора: \"") : Rus("Отзыв модератора: \"");
        case CommentWriter::Reader: break;
    }
    return name + (isReply ? Rus(" ответил(а): \"") : Rus(ls::show_page_review));
}

void addWriteReview(AnswerList& list, Translator& Rus) {
    list.add({.kind = EntryKind::WriteReview, .text = Rus(ls::show_page_write_review)});
}

}  // namespace

void addLikeOffers(AnswerList& list, Translator& Rus, const LikeState& state) {
    // After a plain like (1) the super like is all that is offered, and after a dislike (-1)
    // nothing is. The remaining count is only shown; zero does not hide the entry.
    if (!state.superLike && state.like != -1) {
        list.add({.kind = EntryKind::SuperLike,
                  .text = Rus("Супер! ") + "(" + numberToText(state.superLikesCount) + Rus(" осталось)")});
    }
    if (state.like != 0) return;
    list.add({.kind = EntryKind::Like, .text = Rus("Нравится")});
    if (!state.superLike) list.add({.kind = EntryKind::Dislike, .text = Rus("Плохо")});
}

void addLikeEntries(AnswerList& list, Translator& Rus, const LikeState& state) {
    if (state.superLike)
        list.add({.kind = EntryKind::SuperLikeCreated, .text = Rus("Вы поставили Супер-лайк! ")});
    addLikeOffers(list, Rus, state);
}

void addReviewEntries(AnswerList& list, Translator& Rus) {
    addWriteReview(list, Rus);
    list.add({.kind = EntryKind::OtherBooks, .text = Rus(ls::show_page_other_books)});
}

void addAuthorNoteEntries(AnswerList& list, Translator& Rus) {
    list.addSpacers(kSpacersBeforeAuthorNote);
    list.addNote(
        Rus("Вы можете написать на этой странице комментарий для автора. Его не увидит никто, кроме "
            "автора (даже вы)."));
    addWriteReview(list, Rus);
}

void showComments(AnswerList& list, Translator& Rus, Lua& lua, const Table& comments,
                  const CommentAudience& audience) {
    // isListed does not look at the page for a reader, so without this line the reviews would
    // appear on every page.
    if (!audience.canEdit && audience.page != kFirstPage) return;
    for (const Value& record : comments) {
        const auto comment = Comment::read(lua, record);
        if (!comment || !isListed(*comment, audience)) continue;
        AnswerListEntry& entry = list.add({.kind = EntryKind::TrueComment,
                                           .text = labelOf(*comment, audience, Rus) + comment->text + "\"",
                                           .id = comment->page,
                                           .flag = field::comment});
        entry.writer = writerOf(*comment);
        entry.userId = comment->user_id;
    }
}

}  // namespace moon

#pragma once

#include <optional>
#include <string>

#include "presentation/answers/answer_list.h"

// Likes, reviews, and the notes that readers leave for an author.
namespace moon {

class Translator;

/// How the reader has rated the open book.
struct LikeState {
    /// 1, -1 or 0.
    int like = 0;
    bool superLike = false;
    double superLikesCount = 0;
};

/// The ratings that the reader can still give.
void addLikeOffers(AnswerList& list, Translator& Rus, const LikeState& state);
/// Those offers, after a super like that has been given.
void addLikeEntries(AnswerList& list, Translator& Rus, const LikeState& state);

/// The entries that write a review and open the author's other books.
void addReviewEntries(AnswerList& list, Translator& Rus);
/// The invitation to write to the author about one page.
void addAuthorNoteEntries(AnswerList& list, Translator& Rus);

struct CommentAudience {
    bool canEdit = false;
    PageId page = kFirstPage;
    /// The user's own id.
    std::optional<std::string> userId;
};

/// Readers get the public reviews on page 1. The author gets every note on page 1, and elsewhere
/// those about the page.
void showComments(AnswerList& list, Translator& Rus, Lua& lua, const Table& comments,
                  const CommentAudience& audience);

}  // namespace moon

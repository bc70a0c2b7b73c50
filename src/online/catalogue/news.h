#pragma once

#include <vector>

#include "online/server/catalogue_data.h"

// The toasts with which the shelves tell what has happened since the last visit.
namespace moon {

struct Main;

/// The replies to the reader's comments.
void announceNewAnswers(Main& m, const std::vector<CommentReply>& replies);

/// The new comments on the author's books, and the likes that are new since the last such call.
void announceAuthorsNews(Main& m, const std::vector<CatalogueEntry>& books,
                         const std::vector<AuthorComment>& comments);

}  // namespace moon

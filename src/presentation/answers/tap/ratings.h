#pragma once

#include "presentation/answers/answer_button.h"

// The reader's rating of the open book. Each stores the mark, tells the server and shows page 1 again.
namespace moon {

struct Main;

void like(Main& m, const AnswerButton& button);
void dislike(Main& m, const AnswerButton& button);

/// With no super like left, it offers packs of them for bookmarks instead.
void superLike(Main& m, const SharedButton& button);

}  // namespace moon

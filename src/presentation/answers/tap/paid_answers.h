#pragma once

#include "presentation/answers/answer_button.h"

// Answers that cost something. Their operators are applied once the reader has paid, and a refusal
// leaves the page as it is.
namespace moon {

struct Main;

void offerForAd(Main& m, const SharedButton& button);
void offerForBookmarks(Main& m, const SharedButton& button);
void offerForRunes(Main& m, const SharedButton& button);

}  // namespace moon

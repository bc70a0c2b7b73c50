#pragma once

#include "presentation/answers/answer_button.h"

// What the entries and arrows of author mode do. Whatever changes the page also saves the book.
namespace moon {

struct Main;

/// Shows the button's page again at once, and keeps the scroll position.
void showEditedPage(Main& m, const AnswerButton& button);

/// Appends an answer that leads to an empty page.
void addAnswer(Main& m, const SharedButton& button);
/// Moves the button's stored answer to another position of its page.
void moveAnswer(Main& m, const AnswerButton& button, int position);

void openImageChooser(Main& m, const SharedButton& button);
void leaveImageChooser(Main& m, const AnswerButton& button);
/// Makes the image of a row of the chooser a picture of the page.
void addUsedImage(Main& m, const AnswerButton& button);

void askToResetGlobalHistory(Main& m);
void showPagesLeadingHere(Main& m);
void showErrors(Main& m);

}  // namespace moon

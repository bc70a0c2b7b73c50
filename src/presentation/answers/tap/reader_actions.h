#pragma once

#include "presentation/answers/answer_button.h"

// What the entries that the app lists for a reader do, and the answers that leave the book.
namespace moon {

struct Main;

/// From a dead end. The history stays, so page 1 may offer to continue.
void goToStart(Main& m);
void continueReading(Main& m);
void askToRestart(Main& m);

/// Fetches the list's `DownloadOffer`, shows the progress on the button and at its end the page.
void startDownload(Main& m, const SharedButton& button);

void showOtherBooks(Main& m, const SharedButton& button);
/// Opens the book that the answer's `targetbookid` names.
void followBookLink(Main& m, const SharedButton& button);

}  // namespace moon

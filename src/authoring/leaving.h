#pragma once

#include "platform/timers.h"

// The ways in which a user leaves a page or its book.
namespace moon {

struct Main;

/// Ends the book's sounds, downloads and timers, and tells its scripts that the reader has left.
void stopBookWork(Main& m);

/// The back key. A reader goes to page 1 and from there to the catalogue; an author goes back through
/// the history, and on page 1 is asked whether to upload the book before leaving it. Like
/// `goHome`, it does nothing during a page change.
void stepBack(Main& m);

/// Leaves the book from any page.
void goHome(Main& m);

/// Shows page 1 at once. Continuing from there does not apply the left page's calculations again.
void jumpToFirstPage(Main& m);

struct UploadChoices {
    Callback upload;
    Callback skip;
};

/// The question to an author who is about to stop editing. Its third button lets them stay.
void askToUpload(Main& m, const UploadChoices& choices);

}  // namespace moon

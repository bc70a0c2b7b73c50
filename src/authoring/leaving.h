#pragma once

// The two ways in which a user leaves a page or its book. Both do nothing during a page change.
namespace moon {

struct Main;

/// The back key. A reader goes to page 1 and from there to the catalogue; an author goes back through
/// the history, and on page 1 is asked whether to upload the book before leaving it.
void stepBack(Main& m);

/// Leaves the book from any page.
void goHome(Main& m);

}  // namespace moon

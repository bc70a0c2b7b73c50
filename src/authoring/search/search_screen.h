#pragma once

#include "authoring/search/search_form.h"
#include "core/back_handlers.h"

namespace moon {

struct Main;

/// The author's screen for search and replace across the open book. Each replacement first copies
/// all pages to the book's one backup, which the same screen restores.
class SearchScreen {
public:
    /// Also offers the search to scripts.
    explicit SearchScreen(Main& m);

    /// Opens the screen, empty, over the page.
    void searchInQuestInterface();
    /// Draws the screen afresh when it is open, for new screen metrics, with what was typed into it.
    void relayout();

private:
    void close();
    void search();
    bool accepts(const SearchParams& params);
    bool writeBackup();
    void restore();
    void leaveFor(PageId page);

    Main& m;
    Group searchGroup_;
    SearchForm form_;
    /// The page underneath, hidden because its text inputs would float above the screen.
    Group coveredPage_;
    const BackHandler closeByKey_ = [this] { close(); };
    BackHandler keptBackHandler_;
};

}  // namespace moon

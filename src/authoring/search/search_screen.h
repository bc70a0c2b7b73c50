#pragma once

#include <optional>

#include "authoring/search/search_form.h"
#include "core/back_handlers.h"
#include "core/ui/relayout.h"

namespace moon {

struct Main;

/// The author's screen for search and replace across the open book. Each replacement first copies
/// all pages to the book's one backup, which the same screen restores.
class SearchScreen final : public Keeper {
public:
    /// Also offers the search to scripts.
    explicit SearchScreen(Main& m);

    /// Opens the screen, empty, over the page.
    void searchInQuestInterface();
    /// The open screen is drawn afresh over the page, with what was typed into it.
    void keep() override;
    void bringBack() override;

private:
    /// Shows the page beneath again, drawn anew when a replacement or a restore has changed the book.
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
    /// What was typed when a relayout began, while the screen was on show.
    std::optional<TypedInputs> kept_;
    bool changedPages_ = false;
};

}  // namespace moon

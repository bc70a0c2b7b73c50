#pragma once

namespace moon {

struct Main;

/// Search and replace across the open book.
class SearchScreen {
public:
    explicit SearchScreen(Main& m);

    void searchInQuestInterface();
    /// Opens the screen afresh when it is open, for new screen metrics.
    void relayout();

private:
    Main& m;
};

}  // namespace moon

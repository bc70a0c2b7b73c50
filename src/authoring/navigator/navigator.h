#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/page_ref.h"

namespace moon {

class BottomBar;
struct Main;
struct PageView;

/// The author's bar below the page: steps to the neighbouring pages, a strip of all pages with a
/// preview and a go-to field, and a slider that scrolls a long page.
class Navigator {
public:
    /// What of a bar outlasts a draw of its page.
    struct KeptBar {
        enum class Mode { Buttons, Navigator, Scroll };
        PageId page = kFirstPage;
        Mode mode = Mode::Buttons;
        /// The page in the middle of the strip.
        PageId stripPage = kFirstPage;
        std::string typed;
        bool typing = false;
    };

    explicit Navigator(Main& m) : m(m) {}

    /// Every page gets a bar of its own, which starts with its buttons and goes with the page's group.
    /// A draw of the same page without its calculations gets the bar as its previous draw left it.
    void drawBottomBar(const PageView& view);

    /// As the page on show leaves or is replaced.
    void keepOpenBar();

private:
    Main& m;
    std::weak_ptr<BottomBar> bar_;
    std::optional<KeptBar> kept_;
};

}  // namespace moon

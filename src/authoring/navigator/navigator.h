#pragma once

namespace moon {

struct Main;
struct PageView;

/// The author's bar below the page: steps to the neighbouring pages, a strip of all pages with a
/// preview and a go-to field, and a slider that scrolls a long page.
class Navigator {
public:
    explicit Navigator(Main& m) : m(m) {}

    /// Every page gets a bar of its own, which starts with its buttons and goes with the page's group.
    void drawBottomBar(const PageView& view);

private:
    Main& m;
};

}  // namespace moon

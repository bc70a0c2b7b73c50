#pragma once

#include <string>

#include "core/back_handlers.h"
#include "platform/scene/image.h"

namespace moon {

struct Main;
struct PageView;

/// The icons in the corners of a page, and the ways out of a page and out of its book.
class TopControls {
public:
    explicit TopControls(Main& m);

    /// Installs the book's back handler, and draws the menu icon and the author's bar.
    void drawShowPageTopButtons(const PageView& view);

    /// The book's own picture that opens its right menu, downloaded first when it is missing.
    void drawRightMenuButton(const std::string& link);

    /// Closes the book from any page. An author is asked whether to upload it.
    void homeButtonFunction();

    /// The menu icon of the page drawn last.
    const Image& sideMenuButton() const { return sideMenuButton_; }

    /// What the back key does inside a book.
    const BackHandler inStoryBackButtonFunction;

private:
    Main& m;
    Image sideMenuButton_;
    Image rightMenuButton_;
};

}  // namespace moon

#pragma once

#include <string>
#include <vector>

#include "engine/show_page_options.h"
#include "platform/controls/scroll_view.h"
#include "platform/scene/text.h"

namespace moon {

struct ScreenMetrics;

/// One icon of the widget row, with the variable whose value stands under it.
struct WidgetEntry {
    std::string id;
    std::string variable;
    std::string link;
    std::string unit;
};

/// The display objects and the facts of one page draw. The nodes go with `group`.
struct PageView {
    PageId id = kFirstPage;
    PageDrawArgs args;
    /// The report of the consistency check, when the author asked for one.
    std::string report;

    /// The book asks for this page to fill the screen. It holds in author mode too.
    bool underFullscreenSetting = false;
    /// Under that setting, and read rather than edited.
    bool fullscreen = false;
    /// Light text on a dark page.
    bool invert = false;
    Font font;

    Group group;
    /// The panel, and the gradient twin that darkens it as the page leaves.
    Rect podlojka;
    Rect podlojka2;
    /// The background picture. A download may replace it, so measure with `width` and `height`.
    Shape whitePage;
    /// The size of the panel.
    double width = 0;
    double height = 0;

    ScrollView scrollView;
    /// All that scrolls. Its origin is the panel's top left corner.
    Group content;
    Text title;
    /// On page 1 only.
    Text annotation;

    /// The picture area, and the group in it whose origin is its top left corner.
    Container imageContainer;
    Group containerShift;
    /// The pictures by their captions, as scripts see them.
    Table images;

    /// Holds the page text, in pieces from the top down. Its origin is the middle of its top edge.
    Group textBlock;
    std::vector<Text> pieces;
    double textWidth = 0;
    /// The text that was laid out, or the default one.
    std::string text;
    Node editIcon;

    /// The height of the widget rows, which lie between the text and the answers.
    double widgetSpace = 0;
    /// The gap above the first answer.
    double answerGap = 0;

    /// Splits the pieces that are too tall, stacks them and gives them the page's look. For after
    /// a piece's text has changed.
    void layOutPieces(const ScreenMetrics& screen);

    Color textColor() const { return invert ? Color::grey(0.85) : kBlack; }
};

}  // namespace moon

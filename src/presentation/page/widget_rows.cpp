/*
 * Lays out a page's widgets as rows of icons with captions and adds up the height they take.
 * draw() creates all widgets first, then brings the captions to one size, and only then places the
 * rows, because their width and height depend on what they hold. drawCaption() collects the
 * captions that evenOutCaptions() works on. Global variables can supply scripts for a widget's
 * caption and for its tap.
 */
#include "presentation/page/widget_rows.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "core/translator.h"
#include "core/ui/display_utilities.h"
#include "core/ui/interface_kit.h"
#include "engine/downloads.h"
#include "engine/open_book.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"

namespace moon {
namespace {

constexpr std::size_t kWidgetsPerRow = 5;

class WidgetRows {
public:
    WidgetRows(Main& m, const PageView& view) : m(m), view_(view) {}

    double draw(const std::vector<WidgetEntry>& widgets) {
        std::vector<Group> rows;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            // Seven widgets give a row of five and a row of two, which uses columns 0 and 1.
            if (i % kWidgetsPerRow == 0) rows.push_back(Group::create(view_.content));
            drawWidget(rows.back(), widgets[i], static_cast<double>(i % kWidgetsPerRow));
        }
        evenOutCaptions();

        double height = 0;
        for (const Group& row : rows) {
            placeRow(row, height, row == rows.front() ? 0 : screen_.shx);
            // With rows 100 high and shx 8, the second row is placed at 108 + 8 and the result is
            // 216 + 4 = 220. Without widgets only half of shx is returned.
            height += row.height() + screen_.shx;
        }
        return height + screen_.shx / 2;
    }

private:
    void drawWidget(const Group& row, const WidgetEntry& entry, double column) {
        const Group widget = Group::create(row);
        // The empty group stays in the row, so the column is left blank and still counts in
        // placeRow's test for a full row.
        if (entry.link.empty()) return;
        // In units of unit_, the centres are at 11.5, 29.5, 47.5 and so on: a step of one icon,
        // 13, and one gap, 5.
        const double x = gap_ * (column + 1) + size_ * (column + 0.5);
        drawIcon(widget, entry.link, x);
        drawCaption(widget, captionOf(entry), x);
        // The variable is read once, while drawing; a tap runs the code that was found then.
        if (const auto script = m.variables.global(sysvar::lua_tap(entry.id)).asText()) {
            widget.onTap([&sandbox = m.sandbox, code = *script] { sandbox.runDeployLua(code, "lua_tap"); });
        }
    }

    void drawIcon(const Group& widget, const std::string& link, double x) const {
        const ImageOptions place{.x = x, .height = size_};
        const Image placeholder = m.zr_interface.newImage(widget, "empty.png", place);
        // The callback uses copies of local values and no member, because the WidgetRows object is
        // a temporary that may be gone when a download ends. The placeholder is removed only after
        // the new image exists, so a failed download leaves it in place.
        m.downloads.fetch(link, widget, [=](const auto& file) {
            if (file && Image::create(widget, *file, place)) placeholder.remove();
        });
    }

    std::string captionOf(const WidgetEntry& entry) const {
        const auto script = m.variables.global(sysvar::lua_text_widget(entry.id)).asText();
        if (!script) return m.variables.valueOf(entry.variable).textForm() + " " + entry.unit;
        // With canEdit the script is not run. A result that has no text is replaced by the
        // translated phrase.
        const Value result = m.book.canEdit ? Value() : m.sandbox.runDeployLua(*script, "lua_text_widget");
        return result.toText().value_or(m.Rus("Для читателя"));
    }

    void drawCaption(const Group& widget, std::string text, double x) {
        const Text caption = Text::create(
            widget, {.text = std::move(text),
                     .x = x,
                     .font = view_.font,
                     .fontSize = screen_.defaultFontSize * 0.85 * (screen_.landscape() ? 1.4 : 1),
                     .align = Align::Center,
                     .color = view_.invert ? kWhite : kBlack});
        fitWidth(caption, size_ + gap_ / 4);
        // Puts the caption's upper edge at size_ / 2, whatever its height.
        caption.setY((size_ + caption.scaledHeight()) / 2);
        captions_.push_back(caption);
    }

    /// All captions get one size and one middle line.
    void evenOutCaptions() const {
        double smallestScale = 1;
        double tallest = 0;
        for (const Text& caption : captions_) {
            smallestScale = std::min(smallestScale, caption.xScale());
            tallest = std::max(tallest, caption.scaledHeight());
        }
        for (const Text& caption : captions_) {
            // The move needs each caption's own height, so it comes before the common scale is
            // set. All centres end at (size_ + tallest) / 2: for size_ 100 and heights 10 and 14,
            // 55 + 2 and 57 + 0.
            caption.moveBy(0, (tallest - caption.scaledHeight()) / 2);
            caption.setScale(smallestScale);
        }
    }

    void placeRow(const Group& row, double above, double spacing) const {
        const bool full = row.childCount() == kWidgetsPerRow;
        const double x = screen_.sw / 2 - row.width() / 2 + (full ? gap_ / 2 - screen_.swx : 0);
        if (view_.fullscreen) {
            row.setScale(0.85);
            row.setPosition(x, size_ / 2 + above - 1.1 * screen_.shx + spacing);
            return;
        }
        // The text block must have its final position and height by now, since the rows hang below
        // it.
        const double textBottom = view_.textBlock.y() + view_.textBlock.height();
        row.setScale(0.9);
        row.setPosition(x - 3 * screen_.swx, textBottom + 0.45 * row.height() + above + spacing);
        if (screen_.landscape()) row.setX((view_.width - row.scaledWidth()) / 2 - 4 * unit_);
    }

    Main& m;
    const PageView& view_;
    const ScreenMetrics& screen_ = m.screen;
    // The next two sizes are computed from this one, so the order of these members matters. In
    // landscape the unit grows by the ratio of width to height.
    const double unit_ = screen_.real_swx * (screen_.landscape() ? screen_.sw / screen_.sh : 1);
    const double size_ = 13 * unit_;
    const double gap_ = 5 * unit_;
    std::vector<Text> captions_;
};

}  // namespace

double drawWidgetRows(Main& m, const PageView& view, const std::vector<WidgetEntry>& widgets) {
    return WidgetRows(m, view).draw(widgets);
}

}  // namespace moon

#include "shell/menus/left_menu.h"

#include "core/edition.h"
#include "core/main.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "engine/variables.h"
#include "platform/log.h"

namespace moon {
namespace {

/// From the closing of one layout to the opening of the next.
constexpr Milliseconds kSwitchDelay = 500ms;

}  // namespace

void LeftMenu::applyLayout(MenuLayout layout) {
    fill(m.edition.SINGLE_BOOK_MODE ? MenuLayout::SingleBookAnywhere : layout);
}

void LeftMenu::fill(MenuLayout layout) {
    const LayoutSpec& spec = specOf(layout);
    log_message("apply layout " + std::string(spec.name));
    layout_ = layout;

    MenuRows rows;
    for (const RowBuilder build : spec.builders) {
        for (MenuRow& row : build(m)) rows.push_back(std::move(row));
    }
    setRows(std::move(rows));
}

void LeftMenu::restoreList() {
    // Drawn again for the new metrics, such as the sizes of the font size rows.
    if (const auto kept = std::exchange(keptLayout_, std::nullopt)) fill(*kept);
}

void LeftMenu::redraw() {
    if (layout_) applyLayout(*layout_);
}

void LeftMenu::showSubLayout(MenuLayout layout) {
    if (layout_ == layout) return;
    stackLayout();
    if (specOf(layout).keep) {
        fill(layout);
    } else {
        applyLayout(layout);
    }
    show();
}

void LeftMenu::switchToSubLayout(MenuLayout layout) {
    hide();
    m.timers.after(kSwitchDelay, [this, layout] { showSubLayout(layout); });
}

void LeftMenu::returnPreviousLayoutFunc() {
    hide();
    m.timers.after(kSwitchDelay, [this] {
        if (previosLayout) applyLayout(*previosLayout);
        show();
    });
}

/// A book's variables outlast its closing, but its ban holds only while one of its pages is on show.
bool LeftMenu::canSwipe() const {
    return m.book.canEdit || !m.pipeline.view() || !m.variables.isOn(sysvar::blockSwipeLeftMenu);
}

}  // namespace moon

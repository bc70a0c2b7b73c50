/*
 * Stacks tappable images in one group inside the page's content, and keeps handles to the save
 * images so that later calls can tint them. Moving the group moves the whole column, which is how
 * it follows a scrolling panel.
 */
#include "presentation/editors/answer/icon_column.h"

#include "core/core.h"
#include "core/main.h"
#include "presentation/answers/answer_button.h"
#include "presentation/answers/button/button_icons.h"

namespace moon {

IconColumn::IconColumn(const Main& m, const AnswerButton& button, const Actions& actions)
    : group_(Group::create(button.page().content,
                           {.x = button.editIcon.x() - 0.025 * m.screen.sw, .y = button.editIcon.y()})),
      side_(editIconSize(m.screen)) {
    const auto add = [&](std::string_view name, const Callback& action) {
        if (!action) return Image();
        // The row comes from the icons already added, so a missing action leaves no gap: without
        // cancel, erase sits at 0.
        const double y = static_cast<double>(group_.childCount()) * side_;
        Image icon = m.zr_interface.newImage(group_, name, {.y = y, .width = side_, .height = side_});
        icon.onTap(action);
        // Else the page would spring back under the finger, when the opening has scrolled it past its end.
        icon.onTouch([](const TouchEvent&) { return true; });
        return icon;
    };
    add("cancelButton.png", actions.cancel);
    add("erase.png", actions.erase);
    save_ = add("save.png", actions.save);
    apply_ = add("save2.png", actions.apply);
}

void IconColumn::showValidity(bool valid) const {
    const Color tint = valid ? kWhite : Color{1, 0, 0};
    save_.setColor(tint);
    apply_.setColor(tint);
}

void IconColumn::follow(double visibleTop, const Node& panel) const {
    const double panelTop = panel.y() - panel.anchor().y * panel.height();
    // With a panel from 0 to 2000 and a column 400 high, the column moves only while visibleTop is
    // below 1500; past that it stays where it was.
    const bool fits = visibleTop + 1.25 * group_.height() < panelTop + panel.height();
    if (visibleTop > panelTop && fits) group_.setY(visibleTop + 1.5 * side_);
}

}  // namespace moon

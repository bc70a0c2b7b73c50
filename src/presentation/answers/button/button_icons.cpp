/*
 * Puts pictures on an answer's plate and controls to its right, each placed from `plateRight()`
 * and the plate's y, so the plate must already stand in its place. `drawPlateImages` requests
 * files by link, and `placeImage` stores each arrival in the button and restores the stacking
 * order. `drawEditControls` picks arrows or icons and binds the icons to the button's editor.
 */
#include "presentation/answers/button/button_icons.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "presentation/answers/answers.h"
#include "presentation/answers/button/button_look.h"
#include "presentation/answers/tap/author_actions.h"
#include "presentation/editors/editors.h"

namespace moon {
namespace {

/// An icon's share of its plate's height.
constexpr double kIconHeight = 0.8;
constexpr double kReplyIconScale = 0.8;
constexpr double kTrailingFontScale = 1.1;

constexpr double kReadersImageAlpha = 0.95;
constexpr double kAuthorsImageAlpha = 0.5;

// Ties an answer's field to the button's member that receives its image.
struct ImageSlot {
    Field field;
    PlateImage AnswerButton::*place;
    double heightShare;
    bool stretched;
};

/// From the back to the front.
constexpr ImageSlot kImageSlots[] = {
    {field::bgAnswerImage, &AnswerButton::bgImage, 1, true},
    {field::answerImage, &AnswerButton::image, 1, false},
    {field::answerIcon, &AnswerButton::icon, kIconHeight, false},
};

// Unless stretched, an image can only lose width: on a plate 280 wide ending at 300, one 100 wide
// is centred at 250, and one 400 wide is held to 280 and centred at 160.
Image drawAtRightEnd(const AnswerButton& button, const std::filesystem::path& file, const ImageSlot& slot) {
    const Rect& plate = button.plate;
    Image image = Image::create(button.page().content, file, {.height = slot.heightShare * plate.height()});
    image.setWidth(slot.stretched ? plate.width() : std::min(image.width(), plate.width()));
    image.setPosition(button.plateRight() - image.width() / 2, plate.y());
    return image;
}

void placeImage(const Main& m, AnswerButton& button, const ImageSlot& slot,
                const std::filesystem::path& file) {
    const Image image = drawAtRightEnd(button, file, slot);
    image.setAlpha(m.book.canEdit ? kAuthorsImageAlpha : kReadersImageAlpha);
    // The press animation moves the image, so its resting x is kept for the way back.
    button.*slot.place = {image, image.x()};

    // Downloads end in any order, and the price or the countdown may be on the plate by now.
    const Group content = button.page().content;
    const std::vector<Node> nodes = content.children();
    // Images placed earlier are inserted again too, counting up from the plate: a background that
    // arrives after the icon still ends up beneath it.
    auto index = static_cast<std::size_t>(std::ranges::find(nodes, button.plate) - nodes.begin());
    for (const ImageSlot& each : kImageSlots) {
        if (const Image& placed = (button.*each.place).image) content.insert(++index, placed);
    }
}

// With `sw` 320 the full size is 40, but a plate ending at 290 on a page 320 wide leaves 30,
// centred at 305. `scale` shrinks the icon about that centre.
Image drawSideIcon(const Main& m, const AnswerButton& button, std::string_view name, double scale = 1) {
    // In portrait the panel's edge would cut off an icon of the full size.
    const double size = std::min(editIconSize(m.screen), button.page().width - button.plateRight());
    return m.zr_interface.newImage(
        button.page().content, name,
        {.x = button.plateRight() + size / 2, .y = button.plate.y(), .width = scale * size});
}

void drawArrows(Main& m, const SharedButton& button) {
    const int answers = m.book.page(button->page().id).answerList().size();
    for (const int step : {-1, 1}) {
        const Image arrow = drawSideIcon(m, *button, "upButton.png");
        arrow.moveBy(0, step * arrow.height() / 2);
        arrow.setYScale(step);
        // Positions count from 1. The first of three answers gets places 0 and 2, so its upper
        // arrow is drawn but has no tap listener.
        const int place = button->position + step;
        if (place >= 1 && place <= answers)
            arrow.onTap([&m, button, place] { moveAnswer(m, *button, place); });
    }
}

/// Whether there is anything that its editor could change.
bool isEditable(const AnswerListEntry& entry) {
    return !entry.isSpacer() && (entry.regular || entry.review() || entry.setsBookPicture());
}

}  // namespace

void drawPlateImages(Main& m, const SharedButton& button) {
    for (const ImageSlot& slot : kImageSlots) {
        const auto link = button->answer().first(slot.field).asText();
        if (!link) continue;
        // The callback may run after the loop has ended: it holds `button` by value, and its
        // reference to `slot` stays valid because `kImageSlots` has static storage.
        m.downloads.fetch(*link, button->plate,
                          [&m, button, &slot](const std::optional<std::filesystem::path>& file) {
                              if (file) placeImage(m, *button, slot, *file);
                          });
    }
    if (button->entry().kind != EntryKind::UsedImage) return;
    if (const auto file = m.downloads.fileOf(button->entry().image))
        drawAtRightEnd(*button, *file, {.heightShare = 1});
}

void drawTopIcon(const Main& m, AnswerButton& button, const ButtonLook& look) {
    if (look.topIcon.empty()) return;
    button.topIcon = m.zr_interface.newImage(
        button.page().content, look.topIcon,
        {.y = button.plate.y(), .height = kIconHeight * button.plate.height(), .tint = look.topIconTint});
    // The width is known only once the image exists. An icon 40 wide is centred 22 from the
    // plate's end, which leaves a margin of 2.
    button.topIcon.setX(button.plateRight() - 0.55 * button.topIcon.width());
}

void drawRunePrice(const Main& m, const AnswerButton& button) {
    const double width = 0.075 * m.screen.sw;
    // This is the rune's left edge and also the price's right end, so a longer price grows away
    // from the rune.
    const double left = button.plateRight() - 0.025 * m.screen.sm - width;
    m.zr_interface.newImage(button.page().content, "runes2-md.png",
                            {.x = left + width / 2, .y = button.plate.y(), .width = width, .tint = kBlack});
    drawTrailingText(m, button, button.answer().get(field::costV2)[2].textForm(), left);
}

Text drawTrailingText(const Main& m, const AnswerButton& button, std::string text, double right) {
    return Text::create(button.page().content, {.text = std::move(text),
                                                .x = right,
                                                .y = button.plate.y(),
                                                .anchor = anchor::kRight,
                                                .font = button.page().font,
                                                .fontSize = kTrailingFontScale * m.screen.defaultFontSize,
                                                .color = kBlack});
}

double editIconSize(const ScreenMetrics& screen) {
    return 0.125 * screen.sw;
}

bool showsArrows(const Main& m, const AnswerListEntry& entry) {
    return m.book.canEdit && m.answers.movementMode && entry.regular;
}

Callback drawEditControls(Main& m, const SharedButton& button) {
    const AnswerListEntry& entry = button->entry();
    // Author controls get no editor, yet the caller still receives a callback that it can run.
    if (isAuthorControl(entry)) return [] {};

    if (showsArrows(m, entry)) {
        drawArrows(m, button);
    } else if (m.book.canEdit || entry.review()) {
        button->editIcon = drawSideIcon(m, *button, "edit.png");
        if (!isEditable(entry)) button->editIcon.setAlpha(0);
    }
    // The reply icon takes the edit icon's place, so that one is hidden, though both get the same
    // listener.
    if (entry.kind == EntryKind::TrueComment && entry.review()) {
        button->replyIcon = drawSideIcon(m, *button, "answerButton.png", kReplyIconScale);
        button->editIcon.setVisible(false);
    }

    Callback editListener = m.editors.attachAnswerEditor(button);
    button->editIcon.onTap(editListener);
    button->replyIcon.onTap(editListener);
    return editListener;
}

}  // namespace moon

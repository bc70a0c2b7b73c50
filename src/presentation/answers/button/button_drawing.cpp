/*
 * Builds the visible nodes of one answer button. The order follows from the sizes: the caption is
 * created first because its height decides the place in the flow and the height of the plate, and
 * the pictures and the top icon follow the plate. Nodes created later lie in front, so the caption
 * is raised again once the plate exists. `liveCaption` gives the part of the text that depends on
 * variables and scripts, and `fadeIn` runs last, on the finished button.
 */
#include "presentation/answers/button/button_drawing.h"

#include <algorithm>

#include "authoring/sub_text.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/paint_values.h"
#include "engine/answer_caption.h"
#include "engine/engine.h"
#include "presentation/answers/button/button_icons.h"
#include "presentation/answers/button/button_look.h"
#include "presentation/answers/clock/rooms.h"
#include "presentation/answers/tap/tap_kind.h"

namespace moon {
namespace {

// Applies to entries outside the `Row` lane: a screen font size of 20 becomes 23.
constexpr double kCardFontScale = 1.15;
/// How much taller than its caption a plate is, as a share of the panel's height.
constexpr double kPlatePadding = 0.04;

constexpr Milliseconds kFadeDelay = 300ms;
constexpr Milliseconds kFadeTime = 300ms;

// Gives a book's own answers the plate picture that a global variable names. Notes, the app's
// entries and answers with a picture of their own keep what they have, and a value that is no
// image link is ignored.
void applyDefaultPlateImage(const Main& m, const AnswerListEntry& entry) {
    if (!entry.regular || entry.isComment() || entry.answer.has(field::bgAnswerImage)) return;
    const Value link = m.variables.global(sysvar::defaultBgAnswerImage);
    if (isImageLink(link.view())) entry.answer.set(field::bgAnswerImage, m.lua.list({link}));
}

Font fontOf(const AnswerListEntry& entry, const PageView& page) {
    if (entry.kind != EntryKind::TrueComment) return page.font;
    return entry.writer == CommentWriter::Moderator ? Font::systemBold() : Font::system();
}

std::string fullCaption(Main& m, const AnswerButton& button) {
    const AnswerListEntry& entry = button.entry();
    std::string caption = liveCaption(m, button);
    // A room's caption replaces everything, including the sub text and the author's target mark.
    if (auto room = roomCaption(m, button)) return std::move(*room);

    const std::string subText =
        writeSubText(entry.answer, {m.book.canEdit, entry.hideFromPlayer()}, m.variables, m.Rus);
    if (!subText.empty()) caption += "\n" + subText;
    if (m.book.canEdit) caption += targetMark(entry, button.page().id);
    return caption;
}

void drawCaption(Main& m, AnswerButton& button, const ButtonShape& shape, Span span, const ButtonLook& look) {
    const PageView& page = button.page();
    const bool isCard = shape.lane != Lane::Row;
    TextOptions options{.text = fullCaption(m, button),
                        .x = span.x,
                        .width = span.width,
                        .anchor = anchor::kTop,
                        .font = fontOf(button.entry(), page),
                        .fontSize = m.screen.fontSize * (isCard ? kCardFontScale : 1),
                        .align = isCard ? Align::Center : Align::Left,
                        .color = look.caption,
                        .alpha = look.captionAlpha};
    // Both names are handles to one node, so the changes below also reach `button.caption`. It has
    // no y yet, because the flow needs its height first.
    const Text caption = button.caption = Text::create(page.content, options);
    // Leaves room for two arrows: with icons of 30, a caption of 25 grows to 60. This has to come
    // before `place`, which is given the height.
    if (showsArrows(m, button.entry()))
        caption.setHeight(std::max(caption.height(), 2 * editIconSize(m.screen)));
    caption.setY(
        button.draw->flow.place(shape, caption.height(), page.textBlock.y() + page.textBlock.height()));

    // Reuses the caption's options, so that both texts wrap alike; only the colours and the emboss
    // differ.
    if (const auto color = answerColor(button.answer().get(field::shadow_color))) {
        options.color = *color;
        options.emboss = {*color, *color};
        button.dropShadow = Text::create(page.content, options);
        updateDropShadow(button.dropShadow, caption);
    }
}

void drawPlate(const Main& m, AnswerButton& button, Span span, const ButtonLook& look) {
    const PageView& page = button.page();
    // The caption hangs from its top edge, while the plate is placed by its centre. A caption at y
    // = 100 with height 40, on a panel 500 high, gets a plate 60 high around y = 120, from 90 to
    // 150.
    const double y = button.caption.y() + button.caption.height() / 2;
    const double height =
        button.caption.height() + (button.entry().isPlainComment() ? 0 : kPlatePadding * page.height);
    // Created before the plate so that it lies behind it, and invisible until a press.
    button.shadow = m.zr_interface.newImage(
        page.content, "rectShadow.png",
        {.x = span.x, .y = y, .width = span.width, .height = height, .tint = kBlack, .alpha = 0});
    button.plate = Rect::create(page.content, {.x = span.x,
                                               .y = y,
                                               .width = span.width,
                                               .height = height,
                                               .fill = look.plate,
                                               .stroke = look.stroke,
                                               .alpha = look.plateAlpha});
    button.captionToFront();
}

}  // namespace

void drawButton(Main& m, const SharedButton& button) {
    const AnswerListEntry& entry = button->entry();
    // Changes the answer's fields, so it comes before the look, the shape and the pictures are
    // worked out from them.
    applyDefaultPlateImage(m, entry);
    button->real_text = entry.answer.text();
    if (button->real_text.empty()) button->real_text = m.texts.DEFAULT_ANSWER;

    // Worked out once, because it affects both the look and the price drawn at the end.
    const bool runePriced =
        tapKindOf(entry, {m.book.canEdit, m.edition.SINGLE_BOOK_MODE}) == TapKind::RunePriced;
    const ButtonLook look = lookOf(entry, {.invert = button->page().invert,
                                           .runePriced = runePriced,
                                           .leadsNowhere = leadsNowhere(entry, m.book.pages())});
    const ButtonShape shape = shapeOf(entry, m.book.canEdit);
    const ButtonSpans spans = spansOf(shape, button->draw->flow.area());

    drawCaption(m, *button, shape, spans.caption, look);
    drawPlate(m, *button, spans.plate, look);
    drawPlateImages(m, button);
    drawTopIcon(m, *button, look);
    if (runePriced) drawRunePrice(m, *button);
}

std::string liveCaption(Main& m, const AnswerButton& button) {
    std::string caption = button.real_text + addVarShowText(button.answer(), m.variables, m.Rus);
    // An author sees the plain text with its variables; for a reader, a text from the answer's Lua
    // script takes its place if there is one.
    return m.book.canEdit ? caption : getLuaText(button.answer(), m.sandbox).value_or(caption);
}

void fadeIn(Main& m, const AnswerButton& button) {
    // Authors and instant pages get the finished button at once.
    if (m.book.canEdit || button.page().args.instant_transition) return;
    const Node parts[] = {button.plate,       button.caption,    button.dropShadow, button.bgImage.image,
                          button.image.image, button.icon.image, button.topIcon};
    for (const Node& part : parts) {
        // Each part rises from 0 to the alpha it was drawn with, after 300 ms and over another
        // 300, so it is complete at 600 ms. Transparent parts are left alone; the press shadow is
        // not in the list, since it starts at 0.
        if (part.alpha() > 0) m.transitions.from(part, {.time = kFadeTime, .delay = kFadeDelay, .alpha = 0});
    }
}

}  // namespace moon

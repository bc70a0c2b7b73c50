/*
 * Keeps the text and selection of an input, chooses its font size and filters what the user
 * enters. The filter is a separate step: `edit` stores and announces a draft as it is given.
 */
#include "platform/controls/detail/text_input_item.h"

namespace moon::detail {
namespace {

constexpr double kBoxFontSize = 32;
constexpr double kFontShareOfField = 0.5;
constexpr double kMaxFontSize = 500;

bool isEmoji(char32_t c) {
    constexpr char32_t kEmojiPresentation = 0xFE0F;
    // The selector is dropped by itself, so a character outside the range that it follows stays in
    // the text.
    return (c >= 0x1F000 && c <= 0x1FAFF) || c == kEmojiPresentation;
}

}  // namespace

TextInputItem::TextInputItem(Stage& stage, const TextInputOptions& options)
    : Item(stage, NodeKind::TextInput), options_(options) {}

double TextInputItem::fontSize() const {
    const double fitting =
        options_.lines == InputLines::Single ? kFontShareOfField * size().height() : kBoxFontSize;
    return std::min(options_.fontSize > 0 ? options_.fontSize : fitting, kMaxFontSize);
}

void TextInputItem::setDraft(Draft draft) {
    if (draft == draft_) return;
    draft_ = std::move(draft);
    restyled();
}

QString TextInputItem::admitted(const QString& typed) const {
    // In UTF-32 an emoji is one element, where the string itself would hold it as two.
    std::u32string kept = typed.toStdU32String();
    std::erase_if(kept, [this](char32_t c) {
        // Decides alone for numbers, so line breaks and emoji go too, whatever the other options
        // say.
        if (options_.type == InputType::Number) return c < U'0' || c > U'9';
        if (options_.lines == InputLines::Single && (c == U'\n' || c == U'\r')) return true;
        return !options_.emoji && isEmoji(c);
    });
    return QString::fromStdU32String(kept);
}

void TextInputItem::edit(Draft draft) {
    setDraft(std::move(draft));
    announce(InputPhase::Editing);
}

void TextInputItem::announce(InputPhase phase) const {
    inputListeners.send({.phase = phase, .text = draft_.text.toStdString()});
}

}  // namespace moon::detail

/*
 * Gives programs and the window their access to a text input through its handle. Calls from the
 * program replace the draft silently, while `userTypes` filters the text, applies it to the
 * selection and announces the result. Selections count whole characters on the outside but UTF-16
 * units in the draft, so they are converted on the way in and out. Each input made is also entered
 * in the stage's list.
 */
#include "platform/controls/text_input.h"

#include "platform/controls/detail/text_input_item.h"
#include "platform/scene/detail/stage.h"

namespace moon {

using namespace detail;

namespace {

template <class Value>
Value get(const TextInput& input, Value TextInputOptions::*option) {
    return read<TextInputItem>(input, [option](TextInputItem& item) { return item.options().*option; });
}

template <class Value>
void set(const TextInput& input, Value TextInputOptions::*option, Value value) {
    if (auto* item = itemOf<TextInputItem>(input)) item->set(option, std::move(value));
}

// In a text of "a", an emoji of two units and "b", position 3 gives 2 characters.
std::size_t charactersBefore(const QString& text, qsizetype position) {
    return text.left(position).toUcs4().size();
}

// The reverse: 2 characters of that same text give position 3. A count beyond the text gives its
// end.
qsizetype positionAfter(const QString& text, std::size_t characters) {
    qsizetype position = 0;
    for (; characters > 0 && position < text.size(); --characters) {
        position += text[position].isHighSurrogate() ? 2 : 1;
    }
    // An unpaired high surrogate at the very end would carry the position one too far.
    return std::min(position, text.size());
}

}  // namespace

TextInput TextInput::create(const Group& parent, const TextInputOptions& options) {
    auto* item = createItem<TextInputItem>(parent, options);
    if (!item) return {};
    const auto input = placed<TextInput>(item, options);
    input.setSize(options.width, options.height);
    // The item starts with an empty draft, so the first text takes the same path as later ones and
    // leaves the caret at its end.
    input.setText(options.text);
    auto& inputs = item->stage().inputs;
    // Handles whose input is gone are cleared out whenever a new one is added, which keeps the
    // list from growing without end.
    std::erase_if(inputs, std::logical_not());
    inputs.push_back(input);
    return input;
}

std::string TextInput::text() const {
    return read<TextInputItem>(*this, &TextInputItem::draft).text.toStdString();
}

void TextInput::setText(std::string_view text) const {
    auto* item = itemOf<TextInputItem>(*this);
    const QString wanted = toQt(text);
    if (item && item->draft().text != wanted) item->setDraft({wanted, wanted.size(), wanted.size()});
}

Selection TextInput::selection() const {
    const auto [text, anchor, caret] = read<TextInputItem>(*this, &TextInputItem::draft);
    // The anchor lies after the caret when the selection was made backwards, so the two are put in
    // order, and the direction is not reported.
    return {charactersBefore(text, std::min(anchor, caret)), charactersBefore(text, std::max(anchor, caret))};
}

void TextInput::setSelection(Selection selection) const {
    auto* item = itemOf<TextInputItem>(*this);
    if (!item) return;
    const QString& text = item->draft().text;
    // The start becomes the anchor and the end the caret, so a start greater than the end makes a
    // backward selection.
    item->setDraft({text, positionAfter(text, selection.start), positionAfter(text, selection.end)});
}

std::string TextInput::placeholder() const {
    return get(*this, &TextInputOptions::placeholder);
}

void TextInput::setPlaceholder(std::string_view placeholder) const {
    set(*this, &TextInputOptions::placeholder, std::string(placeholder));
}

bool TextInput::secure() const {
    return get(*this, &TextInputOptions::secure);
}

void TextInput::setSecure(bool secure) const {
    set(*this, &TextInputOptions::secure, secure);
}

bool TextInput::editable() const {
    return get(*this, &TextInputOptions::editable);
}

void TextInput::setEditable(bool editable) const {
    set(*this, &TextInputOptions::editable, editable);
}

double TextInput::fontSize() const {
    return read<TextInputItem>(*this, &TextInputItem::fontSize);
}

void TextInput::setFontSize(double size) const {
    set(*this, &TextInputOptions::fontSize, toLength(size, fontSize()));
}

InputLines TextInput::lines() const {
    return get(*this, &TextInputOptions::lines);
}

void TextInput::focus() const {
    if (const Item* item = Item::of(*this)) item->stage().setKeyboardFocus(*this);
}

bool TextInput::hasFocus() const {
    return read(*this, [this](Item& item) { return item.stage().keyboardFocus() == *this; });
}

Subscription TextInput::onInput(std::function<void(const InputEvent&)> listener) const {
    return read<TextInputItem>(
        *this, [&](TextInputItem& item) { return item.inputListeners.observe({}, std::move(listener)); });
}

void TextInput::userTypes(std::string_view text) const {
    auto* item = itemOf<TextInputItem>(*this);
    // Only the user is held back here. `setText` changes an input that is not editable.
    if (!item || !editable()) return;
    // This is a copy, so the item keeps its old draft until `edit` hands over the finished one.
    auto [whole, anchor, caret] = item->draft();
    const QString typed = item->admitted(toQt(text));
    // With a selection, empty text still goes on and deletes what is selected. Without one there
    // is no change to announce.
    if (typed.isEmpty() && anchor == caret) return;
    const qsizetype start = std::min(anchor, caret);
    // In "hello" with the anchor at 4 and the caret at 1, typing "ip" replaces three units from 1,
    // which gives "hipo" with the caret at 3.
    whole.replace(start, std::abs(caret - anchor), typed);
    item->edit({whole, start + typed.size(), start + typed.size()});
}

void TextInput::userSubmits() const {
    if (const auto* item = itemOf<TextInputItem>(*this)) item->announce(InputPhase::Submitted);
}

}  // namespace moon

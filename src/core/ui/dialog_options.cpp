/*
 * Turns a script's record into `DialogOptions` and lays a book's style over options that exist
 * already. Both ways go through `takePanelFields` and `takeAnswerFields`, which overwrite a field
 * only when the record holds a usable value for it. What was there before, a default or an earlier
 * setting, otherwise stays.
 */
#include "core/ui/dialog_options.h"

#include <cmath>

#include "core/ui/paint_values.h"
#include "script/utf8.h"
#include "script/value.h"

namespace moon {
namespace {

// A script's dialog is kept and laid out beyond the reach of the script's own limits.
constexpr std::size_t kMaxAnswers = 500;
constexpr std::size_t kMaxBodyBytes = 200'000;
// Counted in bytes: a Russian letter takes two in UTF-8, so a header keeps at most 2,000 of them.
constexpr std::size_t kMaxLineBytes = 4'000;

template <typename Field, typename Read>
void take(Field& field, const std::optional<Read>& read) {
    if (read) field = *read;
}

std::optional<std::string> toShownText(const Value& value, std::size_t maxBytes) {
    const auto text = value.toText();
    if (!text) return std::nullopt;
    return std::string(utf8::cut(*text, maxBytes));
}

// Zero is a valid factor. A negative, infinite or NaN number gives nothing, so a `visibility` of
// -1 in a script's record leaves the default 0.4.
std::optional<double> toFactor(const Value& value) {
    const auto number = value.toNumber();
    return number && std::isfinite(*number) && *number >= 0 ? number : std::nullopt;
}

// The first match wins: link, then gradient, then colour. The dereference counts on an image link
// having a text form.
std::optional<DialogFill> toDialogFill(const Value& value) {
    if (isImageLink(value.view())) return PictureLink{*toShownText(value, kMaxLineBytes)};
    if (const auto gradient = toGradient(value)) return *gradient;
    if (const auto color = toColor(value)) return *color;
    return std::nullopt;
}

void takeAnswerFields(DialogAnswer& answer, const Value& record, const CallbackWrapper& wrap) {
    take(answer.text, toShownText(record["text"], kMaxLineBytes));
    take(answer.fontSize, toFactor(record["fontSize"]));
    take(answer.textColor, toColor(record["textColor"]));
    take(answer.background, toDialogFill(record["background"]));
    take(answer.pressEffect, toDialogFill(record["pressEffect"]));
    // Only nil leaves the flag alone. An explicit false counts, so a style can bring the effect
    // back for an answer that disabled it.
    if (const Value flag = record["disablePressEffect"]; !flag.isNil())
        answer.disablePressEffect = flag.truthy();
    if (const Value listener = record["pressListener"]; listener.isFunction())
        answer.pressListener = wrap(listener);
}

void takePanelFields(DialogOptions& options, const Value& record) {
    take(options.header, toShownText(record["header"], kMaxLineBytes));
    take(options.text, toShownText(record["text"], kMaxBodyBytes));
    take(options.visibility, toFactor(record["visibility"]));
    take(options.background, toDialogFill(record["background"]));
    take(options.fontSizeForHeader, toFactor(record["fontSizeForHeader"]));
    take(options.fontSizeForBody, toFactor(record["fontSizeForBody"]));
    take(options.textColorForHeader, toColor(record["textColorForHeader"]));
    take(options.textColorForBody, toColor(record["textColorForBody"]));
}

}  // namespace

DialogOptions readDialogOptions(const Value& record, const CallbackWrapper& wrap) {
    DialogOptions options;
    takePanelFields(options, record);
    for (const Value& answer : record["answers"].asTable()) {
        if (options.answers.size() == kMaxAnswers) break;
        // The answer is added before its fields are read, so an entry without usable fields still
        // becomes a row, with an empty text.
        takeAnswerFields(options.answers.emplace_back(), answer, wrap);
    }
    return options;
}

void applyDialogStyle(DialogOptions& options, const Value& style, const CallbackWrapper& wrap) {
    takePanelFields(options, style);
    // The style is read last and wins. A `text` or `pressListener` in it replaces that of every
    // answer.
    for (DialogAnswer& answer : options.answers) takeAnswerFields(answer, style["answers"], wrap);
}

}  // namespace moon

/*
 * Turns the fields of an answer into command texts for a palette of buttons. `makeButtons` lists
 * for each button the variants it can offer, and `nextCommandText` picks the variant after the one
 * that the box shows now. `textOf` then writes that variant out, with the answer's present value
 * where there is one and a placeholder or skeleton where there is none. `allCommandsText` puts the
 * commands of the listed buttons into one text. The table is built once and shared by these
 * functions.
 */
#include "presentation/editors/palette/palette.h"

#include <algorithm>

#include "script/json.h"

namespace moon {
namespace {

constexpr std::string_view kName = R"("",)";
constexpr std::string_view kLink = R"("")";

// Without a flag the field is empty, and `isUsedBy` passes over the command.
constexpr PaletteCommand word(std::string_view text, Field flag = {}) {
    return {CommandForm::Word, text, flag, {}};
}
constexpr PaletteCommand list(std::string_view prefix, Field field, std::string_view placeholder = {}) {
    return {CommandForm::List, prefix, field, placeholder};
}
/// A list that begins with the name of a variable.
constexpr PaletteCommand named(std::string_view prefix, Field field) {
    return list(prefix, field, kName);
}
// The skeleton takes the place of the prefix. It is thus both the text offered when the answer has
// no script and what `nextCommandText` looks for at the start of the box.
constexpr PaletteCommand script(Field field, std::string_view skeleton) {
    return {CommandForm::Script, skeleton, field, {}};
}

// The order carries meaning: variants are offered in turn from first to last, and
// `allCommandsText` follows the order of the buttons. Where one prefix begins another, as "var
// random " begins "var random from ", the longer one must come later.
std::vector<PaletteButton> makeButtons() {
    using namespace field;
    // For buttons whose variants are all lists, since `allCommandsText` writes each of them as a
    // list whatever its form.
    constexpr auto kListed = PaletteButton::InAll::Yes;
    // clang-format off
    return {
        {"!",           {{CommandForm::Target, "!", {}, {}}}},
        {"?",           {list("? ", need), list("?or ", need), list("?? ", need)}},
        {"#",           {list("# ", forget), list("#+ ", addToHistory)}},
        {"var set",     {named("var set ", var_set), list("var set from ", var_set_from)}, kListed},
        {"str set",     {named("var str set ", var_str_set), named("var str copy ", var_str_copy)}, kListed},
        {"+,-,*,/",     {named("var add ", var_add), named("var sub ", var_sub),
                         named("var mult ", var_mult), named("var div ", var_div)}, kListed},
        {"con\ncat",    {named("var concat ", var_concat)}, kListed},
        {"rand\nom",    {named("var random ", var_random), named("var random from ", var_random_from),
                         named("var random from weight ", var_random_from_weight)}, kListed},
        {"=,≠",         {named("var equal ", var_equal), named("var not ", var_not)}, kListed},
        {">=,<=",       {named("var need ", var_need), named("var no more ", var_no_more)}, kListed},
        {">,<",         {named("var more ", var_more), named("var less ", var_less)}, kListed},
        {"max,min",     {named("var max ", var_max), named("var min ", var_min)}, kListed},
        {"show",        {named("var show ", var_show), named("var showtime ", var_showtime)}, kListed},
        {"inactive",    {word("inactive", comment)}},
        {"instant",     {word("instant", instant)}},
        {"merge",       {word("merge", merge)}},
        {"calculate",   {word("calculate", calculate), word("super calculate", super_calculate)}},
        {"run",         {list("run ", run)}},
        {"goto",        {list("goto ", go_to)}, kListed},
        {"copy this",   {word("copy this"), word("paste here")}},
        {"dupl",        {word("duplicate")}},
        {"wid\ngets",   {list("widget show ", widget_show, R"("your_widget_id","var")"),
                         list("widget init ", widget, R"("your_widget_id","image_url.png","text after number")")},
                        kListed},
        {"image",       {list("image ", answerImage, kLink), list("bg_image ", bgAnswerImage, kLink),
                         list("icon ", answerIcon, kLink)}, kListed},
        {"poin\nter",   {named("var pointer get ", var_pointer_get),
                         named("var pointer put ", var_pointer_put)}, kListed},
        {"init sound",  {list("init sound ", initSounds, R"("", "")")}, kListed},
        {"upd",         {list("update ", update)}, kListed},
        {"all",         {{CommandForm::All, "all", {}, {}}}},
        {"lua_do",      {script(lua_do, "function lua_do()\nend")}},
        {"lua_if",      {script(lua_if, "function lua_if()\nreturn true\nend")}},
        {"lua_text",    {script(lua_text, "function lua_text()\nreturn \"text\"\nend")}},
        {"colors",      {list("text color ", text_color), list("bg color ", bg_color),
                         list("shadow color ", shadow_color)}, kListed},
        {"module",      {{CommandForm::Module, "luaModuleUpdate ", field::module, {}}}},
        {"contentList", {list("contentList", contentList)}},
    };
    // clang-format on
}

std::string listText(const Table& list, std::string_view placeholder) {
    // A missing list shows its placeholder between the brackets, so "image " becomes `image [ ""
    // ]`. A list that is present but has no items gives `[]`, without the placeholder.
    if (!list) return "[ " + std::string(placeholder) + " ]";
    std::string items;
    // By position, so that an item after a null is not lost.
    for (int position = 1; position <= list.size(); ++position) {
        items += (position > 1 ? ", " : "") + json::encode2(list[position]);
    }
    return "[" + items + "]";
}

// A word has nothing to fill in, so it leaves the switch and returns its prefix as it is.
std::string textOf(const PaletteCommand& command, const Answer& answer) {
    const std::string prefix(command.prefix);
    switch (command.form) {
        case CommandForm::Word: break;
        case CommandForm::List: return prefix + listText(answer.list(command.field), command.placeholder);
        case CommandForm::Target:
            return answer.has(field::id) ? prefix + json::encode2(answer.get(field::id)) : prefix;
        // The stored script replaces the skeleton entirely and is not appended to it.
        case CommandForm::Script: return answer.get(command.field).asText().value_or(prefix);
        case CommandForm::Module: return prefix + answer.get(field::moduleUrl).toText().value_or("");
        case CommandForm::All: return allCommandsText(answer);
    }
    return prefix;
}

}  // namespace

// One variant whose field the answer has is enough. Buttons without fields, such as "copy this",
// do not count as used.
bool PaletteButton::isUsedBy(const Answer& answer) const {
    return std::ranges::any_of(variants, [&](const PaletteCommand& command) {
        return !command.field.empty() && answer.has(command.field);
    });
}

bool PaletteButton::editsModule(const Answer& answer) const {
    // The button is recognised by the field of its first variant, so each button needs at least
    // one variant.
    return variants.front().field == field::lua_do && answer.has(field::module);
}

std::string PaletteButton::helpKey() const {
    std::string key(label);
    // The line breaks serve the label alone: "con\ncat" has the key "concat".
    std::erase(key, '\n');
    return key;
}

std::span<const PaletteButton> paletteButtons() {
    // Built at the first call and kept for the rest of the run, so the returned span and
    // references into it stay valid.
    static const std::vector<PaletteButton> kButtons = makeButtons();
    return kButtons;
}

std::string nextCommandText(const PaletteButton& button, const Answer& answer, std::string_view boxText) {
    const std::vector<PaletteCommand>& variants = button.variants;
    // From the end, because a later prefix may begin with an earlier one.
    std::size_t next = variants.size();
    while (next > 0 && !boxText.starts_with(variants[next - 1].prefix)) --next;
    // The remainder leads from the last variant back to the first: with three variants, 3 becomes
    // 0. A button with one variant gives the same command again, read afresh from the answer.
    return textOf(variants[next % variants.size()], answer);
}

std::string allCommandsText(const Answer& answer) {
    std::string text;
    for (const PaletteButton& button : paletteButtons()) {
        // The "all" button must stay unlisted, as its own command is not a list.
        if (button.inAll == PaletteButton::InAll::No) continue;
        for (const PaletteCommand& command : button.variants) {
            // Commands that the answer lacks are written too, with empty brackets, as in "goto [
            // ];", so the text shows what could be filled in.
            text += std::string(command.prefix) + listText(answer.list(command.field), {}) + ";\n";
        }
    }
    return text;
}

}  // namespace moon

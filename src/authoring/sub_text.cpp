/*
 * Writes the notes that stand with an answer: a full account of its fields for an author who can
 * edit, and a much shorter one for a reader. A Notes object goes through the answer's fields group
 * by group and appends to one text, so the order of the calls is the order in which the notes are
 * read. As that text is never cleared, each object serves for one call.
 */
#include "authoring/sub_text.h"

#include "core/translator.h"
#include "engine/page.h"
#include "engine/variables.h"
#include "script/json.h"
#include "script/numbers.h"
#include "script/tables.h"
#include "script/utf8.h"

namespace moon {
namespace {

// Counts bytes, not letters: a Cyrillic letter takes two in UTF-8, so 25 of them fill it.
constexpr std::size_t kLinkBytes = 50;

/// In the order in which they are shown. Each is labelled with its command word.
constexpr std::pair<Field, std::string_view> kOperatorLists[] = {
    {field::var_no_more, " var no more "},
    {field::var_less, " var less "},
    {field::var_equal, " var equal "},
    {field::var_not, " var not "},
    {field::var_need, " var need "},
    {field::var_more, " var more "},
    {field::var_pointer_get, " var pointer get "},
    {field::var_pointer_put, " var pointer put "},
    {field::var_set, " var set "},
    {field::var_set_from, " var set from "},
    {field::var_str_set, " var str set "},
    {field::var_str_copy, " var str copy "},
    {field::var_random, " var random "},
    {field::var_random_from, " var random from "},
    {field::var_random_from_weight, " var random from weight "},
    {field::var_mult, " var mult "},
    {field::var_div, " var div "},
    {field::var_add, " var add "},
    {field::var_concat, " var concat "},
    {field::var_sub, " var sub "},
    {field::var_show, " var show "},
    {field::var_showtime, " var showtime "},
    {field::var_max, " var max "},
    {field::var_min, " var min "},
    {field::initSounds, " init sound "},
    {field::update, " update "},
};

// A value that has no text form is shown as nothing, so the notes go on without it.
std::string shown(const Value& value) {
    return value.toText().value_or("");
}

// The quotes tell the text "5" from the number 5. Whatever is neither text nor number is written
// as JSON.
std::string operand(const Value& value) {
    if (value.isText()) return '"' + shown(value) + '"';
    return value.isNumber() ? shown(value) : json::encode2(value);
}

// A list that holds the text gold and the number 5 under " var set " becomes ' var set ["gold",
// 5], '. A single value follows its label without brackets and ends the line instead.
std::string operatorNote(std::string_view label, const Value& value) {
    if (!value.isTable()) return std::string(label) + shown(value) + "\n ";
    std::string elements;
    for (const Value& element : value.asTable())
        elements += (elements.empty() ? "" : ", ") + operand(element);
    return std::string(label) + "[" + elements + "], ";
}

/// Collects the notes on one answer.
class Notes {
public:
    // Keeps references to all four arguments, so they have to outlive the object.
    Notes(const Answer& answer, const SubTextOptions& options, const Variables& variables, Translator& Rus)
        : answer_(answer), options_(options), variables_(variables), Rus(Rus) {}

    // Runs when the answer cannot be edited, so of the links link() writes just the note on
    // pictures.
    std::string forReader() {
        if (has(field::recommend_save))
            text_ += Rus("Автор рекомендует сохраниться здесь: ") + at(field::recommend_save);
        link();
        return text_;
    }

    std::string forAuthor() {
        flag(field::merge, "merge, ");
        if (has(field::input_var)) text_ += "input " + shown(answer_.get(field::input_var)) + " ";
        // The fields that refine a condition, such as need_some or need_ever, are not mentioned
        // when there is no condition.
        if (has(field::need)) condition();
        pictures();
        pageLoad();
        payment();
        timers();
        placement();
        operators();
        history();
        if (has(field::instant)) text_ += Rus(" Мгновенная отрисовка, ");
        if (has(field::contentList)) text_ += " contentList " + at(field::contentList, 2) + ", ";
        link();
        return text_;
    }

private:
    bool has(Field field) const { return answer_.has(field); }
    // Looks at the first element and the last one asked for. The callers ask for 1 or 2, so
    // nothing in between goes unchecked.
    bool hasElements(Field field, int count) const {
        const Table list = answer_.list(field);
        return list.has(1) && list.has(count);
    }
    // Positions count from 1.
    std::string at(Field field, int position = 1) const { return shown(answer_.get(field)[position]); }
    std::string listText(Field field) const { return writeNumberOrTable(answer_.get(field)); }

    // The presence of the field decides; its value is not shown. Unlike the labels of the next two
    // methods, the note is added untranslated.
    void flag(Field field, std::string_view note) {
        if (has(field)) text_ += note;
    }
    void firstElement(Field field, std::string_view russianLabel) {
        if (has(field)) text_ += Rus(russianLabel) + at(field) + ", ";
    }
    void wholeList(Field field, std::string_view russianLabel) {
        if (has(field)) text_ += Rus(russianLabel) + listText(field) + ", ";
    }

    void condition() {
        const Value need = answer_.get(field::need);
        // Several conditions get a neutral label. A single one is labelled by its sign: 12 is a
        // page that is needed, while -12 and 0 are forbidden ones. If the single one is not a
        // number, there is no label.
        if (need.asTable().size() >= 2) {
            text_ += Rus("условия: стр ");
        } else if (const auto page = (need.isTable() ? need[1] : need).asNumber()) {
            text_ += *page <= 0 ? Rus("нельзя: стр ") : Rus("нужно: стр ");
        }
        text_ += listText(field::need) + (need.isTable() ? "" : ", ");

        // This kind of condition ends here, with its count if it has one. The scope and the AND or
        // OR are written for the other kinds only.
        if (has(field::need_some)) {
            if (has(field::count)) text_ += "кол-во (" + shown(answer_.get(field::count)) + "), ";
            return;
        }
        // Without the fields that say otherwise, a condition is local and all its parts must hold.
        text_ += has(field::need_ever) ? Rus(" (глобально), ") : Rus(" (локально), ");
        text_ += has(field::need_sometimes) ? Rus("(условие ИЛИ), ") : Rus("(условие И), ");
    }

    // Widgets are listed in full, while of each picture field only the first element is shown.
    void pictures() {
        wholeList(field::widget, "Инициализация виджетов ");
        wholeList(field::widget_show, "Показ виджетов ");
        firstElement(field::answerIcon, "Иконка: ");
        firstElement(field::answerImage, "Картинка: ");
        firstElement(field::bgAnswerImage, "Фон: ");
    }

    void pageLoad() {
        if (has(field::room)) {
            text_ +=
                Rus("Кооператив, время: ") + at(field::room) + Rus(", сдвиг: ") + at(field::room, 2) + ", ";
        }
        if (has(field::run)) text_ += "run " + includedPage() + ", ";
        firstElement(field::recommend_save, "Рекомендация сохраниться: ");
        flag(field::super_calculate, "super calculate, ");
        flag(field::calculate, "calculate, ");
        flag(field::no_transition, "no transition, ");
        if (has(field::go_to)) text_ += "goto " + at(field::go_to) + ", ";
        // One half of a pair: history() describes the same field when the button is not hidden
        // from players, so a back button gets exactly one of the two notes.
        if (has(field::isBack) && options_.hideFromPlayer) text_ += Rus("Игрокам недоступна эта кнопка ");
    }

    /// An unset local variable stands for its own name.
    std::string includedPage() const {
        const Value target = answer_.first(field::run);
        // A target that is not text is the page itself, and a missing one counts as 0.
        if (!target.isText()) return shown(target.orElse(0));
        // Text is taken as the name of a variable. One that holds 12 is shown as 12, and an unset
        // global one as 0.
        return shown(variables_.get(target.view()).orElse(globalName(target.view()) ? Value(0) : target));
    }

    void payment() {
        // The note needs both the id and the price, so a list with just one of them is passed
        // over.
        if (hasElements(field::costV2, 2)) {
            text_ += Rus("Взлом квеста. Id: ") + at(field::costV2) + Rus(", Цена: ") + at(field::costV2, 2) +
                     Rus(" Рун, ");
        }
        if (hasElements(field::paid_answer, 1)) {
            // The price may be left out and is then 1, which gives the singular "закладка".
            const double price = answer_.get(field::paid_answer)[2].asNumber().value_or(1);
            text_ += Rus("Покупка ") + '"' + at(field::paid_answer) + '"' + Rus(", Цена: ") +
                     numberToText(price) + bookmarks(price);
        }
        if (has(field::showAd)) text_ += Rus("Показ рекламы, ");
        if (has(field::authorsAd))
            text_ += Rus("Показ рекламы ") + shown(answer_.get(field::authorsAd)) + ", ";
    }

    // Russian has three forms here: 1 takes the first, 3 the second, and 5 or 0 the third. A
    // fraction such as 1.5 falls under the second.
    std::string bookmarks(double count) {
        if (count == 1) return Rus(" закладка.");
        return count > 1 && count < 5 ? Rus(" закладки.") : Rus(" закладок.");
    }

    void timers() {
        // Checking for elements, not just for the field, keeps an empty list from leaving a label
        // with nothing after it.
        if (hasElements(field::timer, 2)) {
            text_ += Rus("Id таймера: ") + at(field::timer) + Rus(", Ожидание ") + at(field::timer, 2) +
                     Rus(" сек, ");
        }
        if (hasElements(field::launchtimer, 1)) {
            text_ += Rus("Id и время запускаемых таймеров: ") + listText(field::launchtimer) + " ";
        }
        if (hasElements(field::reset_timer, 1)) wholeList(field::reset_timer, "Сброс таймера ");
        if (hasElements(field::reset_cost, 1)) wholeList(field::reset_cost, "Сброс покупки ");
    }

    void placement() {
        // Written bare, without a label, unlike most fields that carry a value.
        if (has(field::allow)) text_ += at(field::allow) + ", ";
        flag(field::left_answer, "left, ");
        flag(field::right_answer, "right, ");
        flag(field::middle_answer, "middle, ");
        flag(field::blackout, "blackout, ");
    }

    void operators() {
        // The notes follow the order of the table, not the order in which the answer holds its
        // fields.
        for (const auto& [field, label] : kOperatorLists) {
            if (has(field)) text_ += operatorNote(label, answer_.get(field));
        }
        for (const Field script : {field::lua_if, field::lua_do, field::lua_text}) {
            if (!has(script)) continue;
            const Value code = answer_.get(script);
            // For a module the size of the code stands in place of the code. Other scripts are
            // written out whole, and so are lua_if and lua_text beside a module.
            const bool isModule = script == field::lua_do && has(field::module);
            text_ += isModule ? operatorNote("\nLua модуль. Символов: ", code.view().size())
                              : operatorNote("\n", code);
        }
        flag(field::no_max, "no max, ");
    }

    void history() {
        wholeList(field::forget, "удаляет из истории все страницы номер ");
        wholeList(field::addToHistory, "добавляет в историю страницы номер ");
        if (has(field::isBack) && !options_.hideFromPlayer) {
            // Without a count the button leads one page back.
            text_ += Rus("отправляет игрока на ") + shown(answer_.get(field::backstepCount).orElse(1)) +
                     Rus("  страниц назад, ");
        }
        if (has(field::onCurrent)) text_ += Rus("отправляет игрока на эту же страницу");
    }

    void link() {
        if (!has(field::url)) return;
        const std::string url = shown(answer_.get(field::url));
        const std::string start(utf8::cut(url, kLinkBytes));
        // Searches the whole address and not the shortened start, so an ending beyond the first 50
        // bytes still counts. The match is case-sensitive and may lie anywhere: ".jpg?size=2" is a
        // picture, ".JPG" is not.
        if (url.find(".jpg") != std::string::npos || url.find(".png") != std::string::npos) {
            text_ += Rus(" Игрок НЕ видит эту кнопку. Картинка: ") + start + "...";
        } else if (options_.canEdit) {
            text_ += start + ".., ";
        }
    }

    const Answer& answer_;
    const SubTextOptions& options_;
    const Variables& variables_;
    Translator& Rus;
    std::string text_;
};

}  // namespace

std::string writeSubText(const Answer& answer, const SubTextOptions& options, const Variables& variables,
                         Translator& Rus) {
    Notes notes(answer, options, variables, Rus);
    // The right to edit alone chooses the account; hideFromPlayer merely changes the wording about
    // a back button within the author's one.
    return options.canEdit ? notes.forAuthor() : notes.forReader();
}

}  // namespace moon

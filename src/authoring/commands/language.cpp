/*
 * Turns the text that an author types into an answer into one call of a handler. The table pairs a
 * leading word with the function that carries it out and, for handlers shared by many words, with
 * the answer field to write. The lookup takes the first row whose word begins the text, wraps the
 * edit and the rest of the text in a Call, and reports whether the handler accepted it. Row order
 * therefore decides the meaning wherever one word begins with another.
 */
#include "authoring/commands/language.h"

#include "authoring/commands/field_words.h"
#include "authoring/commands/page_words.h"

namespace moon {
namespace {

using namespace command;

// One row of the table. Adding a command means adding a row, placed above any shorter word that
// its own word starts with.
struct CommandWord {
    std::string_view word;
    void (*apply)(Call&);
    // Rows that leave this out, such as "timer" or "!", pass an empty field, so their handlers
    // must not rely on one.
    Field field = {};
};

/// A word stands before every word that it begins with.
constexpr CommandWord kWords[] = {
    {"№", storeNumber, field::id},
    {"cost", storeList, field::costV2},
    {"paid answer", paidAnswer},
    {"authors ad", authorsAd},
    {"show ad", flip, field::showAd},
    {"timer", timer},
    {"reset timer", storeTextList, field::reset_timer},
    {"reset cost", storeTextList, field::reset_cost},
    {"recommend save", storeTextList, field::recommend_save},
    {"launchtimer", storeList, field::launchtimer},
    {"allow", storeList, field::allow},
    {"update", storeList, field::update},
    {"!this", leadHere},
    {"!!!", leadBackAndForget},
    {"!!", leadBack},
    {"!quest", leadToBook},
    {"goto", leadByVariable},
    {"!", leadTo},
    {"?quest", storeNumber, field::conditionBookid},
    {"#+", addToHistory},
    {"#", forget},
    {"up", moveUp},
    {"init sound", initSounds},
    {"widget init", storeList, field::widget},
    {"widget show", storeList, field::widget_show},
    {"room", room},
    {"inactive", flipAndStay, field::comment},
    {"no transition", flipAndStay, field::no_transition},
    {"super calculate", flipAndStay, field::super_calculate},
    {"calculate", flipAndStay, field::calculate},
    {"merge", flipAndStay, field::merge},
    {"run", include},
    {"image", storePicture, field::answerImage},
    {"bg_image", storePicture, field::bgAnswerImage},
    {"icon", storePicture, field::answerIcon},
    {"var concat", storeList, field::var_concat},
    {"var pointer get", storeList, field::var_pointer_get},
    {"var pointer put", storeList, field::var_pointer_put},
    {"var equal", storeList, field::var_equal},
    {"var str equal", storeList, field::var_str_equal},
    {"var not", storeList, field::var_not},
    {"var str not", storeList, field::var_str_not},
    {"var need", storeList, field::var_need},
    {"var more", storeList, field::var_more},
    {"var no more", storeList, field::var_no_more},
    {"var less", storeList, field::var_less},
    {"var mult", storeList, field::var_mult},
    {"var div", storeList, field::var_div},
    {"var add", storeList, field::var_add},
    {"var str add", storeList, field::var_str_add},
    {"var sub", storeList, field::var_sub},
    {"var showtime", storeList, field::var_showtime},
    {"var show", storeList, field::var_show},
    {"no max", flip, field::no_max},
    {"var max", storeList, field::var_max},
    {"var min", storeList, field::var_min},
    {"var set from", storeList, field::var_set_from},
    {"var set", storeList, field::var_set},
    {"var str set", storeList, field::var_str_set},
    {"var str copy", storeList, field::var_str_copy},
    {"var random from weight", storeList, field::var_random_from_weight},
    {"var random from", storeList, field::var_random_from},
    {"var random", storeList, field::var_random},
    {"instant", flip, field::instant},
    {"contentList", storeList, field::contentList},
    {"copy text", copyText},
    {"copy answers", copyAnswers},
    {"copy images", copyImages},
    {"clear images", clearImages},
    {"clear page", clearPage},
    {"copy all", copyAll},
    {"copy this", copyThis},
    {"paste here", pasteHere},
    {"text color", storeColor, field::text_color},
    {"bg color", storeColor, field::bg_color},
    {"shadow color", storeColor, field::shadow_color},
    {"duplicate", duplicate},
    {"ultra_copy", ultraCopy},
    {"down", moveDown},
    {"move", moveTo},
    {"empty", keepEmpty},
    {"input", input},
    {"http", link},
    {"??", needAndFlip, field::need_ever},
    {"?or", needAndFlip, field::need_sometimes},
    {"?", need},
    {"function lua_if()", storeScript, field::lua_if},
    {"function lua_text()", storeScript, field::lua_text},
    {"luaModuleUpdate", updateModule},
    {"function lua_do()", storeScript, field::lua_do},
    {"left", flip, field::left_answer},
    {"right", flip, field::right_answer},
    {"middle", flip, field::middle_answer},
    {"blackout", flip, field::blackout},
};

}  // namespace

// Scans the rows from the top and stops at the first match. With "!!5", the rows "!this" and "!!!"
// fail, "!!" matches, and leadBack gets "5" as the rest; had "!" stood higher, leadTo would have
// received "!5".
bool runCommand(std::string_view text, const Edit& edit) {
    for (const auto& [word, apply, field] : kWords) {
        if (!text.starts_with(word)) continue;
        // The rest starts right after the word and is not trimmed here, so "up" leaves an empty
        // rest and "cost 5" leaves " 5". The views point into the caller's text, which has to
        // outlive the call.
        Call call{edit, text, text.substr(word.size()), field};
        apply(call);
        // A handler may refuse its text: keepEmpty does so for "empty room", because something
        // follows the word. The search ends there all the same, and no later row is tried.
        return call.accepted;
    }
    return false;
}

// Lists the words straight from the table, so a new row appears here without further work. The
// views refer to string literals and stay valid for the whole run.
std::vector<std::string_view> commandWords() {
    std::vector<std::string_view> words;
    for (const CommandWord& row : kWords) words.push_back(row.word);
    return words;
}

}  // namespace moon

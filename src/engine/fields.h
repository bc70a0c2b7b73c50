#pragma once

#include <string_view>

namespace moon {
using Field = std::string_view;
}

/// The fields of pages and answers, as book files and scripts spell them. docs/book-format.md says
/// what each holds.
namespace moon::field {

// Of a page. `id` and `text` are fields of an answer too.
inline constexpr Field id = "id";
inline constexpr Field text = "text";
inline constexpr Field answers = "answers";

// Where an answer leads.
inline constexpr Field go_to = "go_to";
inline constexpr Field isBack = "isBack";
inline constexpr Field backstepCount = "backstepCount";
inline constexpr Field onCurrent = "onCurrent";
inline constexpr Field targetbookid = "targetbookid";
inline constexpr Field url = "url";
inline constexpr Field no_transition = "no_transition";
inline constexpr Field instant = "instant";
inline constexpr Field blackout = "blackout";

// How it looks.
inline constexpr Field left_answer = "left_answer";
inline constexpr Field right_answer = "right_answer";
inline constexpr Field middle_answer = "middle_answer";
inline constexpr Field text_color = "text_color";
inline constexpr Field bg_color = "bg_color";
inline constexpr Field shadow_color = "shadow_color";
inline constexpr Field answerImage = "answerImage";
inline constexpr Field bgAnswerImage = "bgAnswerImage";
inline constexpr Field answerIcon = "answerIcon";
inline constexpr Field var_show = "var_show";
inline constexpr Field var_showtime = "var_showtime";
inline constexpr Field no_max = "no_max";
inline constexpr Field recommend_save = "recommend_save";
inline constexpr Field lua_text = "lua_text";

// Conditions.
inline constexpr Field need = "need";
inline constexpr Field need_ever = "need_ever";
inline constexpr Field need_sometimes = "need_sometimes";
inline constexpr Field var_equal = "var_equal";
inline constexpr Field var_not = "var_not";
inline constexpr Field var_need = "var_need";
inline constexpr Field var_more = "var_more";
inline constexpr Field var_no_more = "var_no_more";
inline constexpr Field var_less = "var_less";
inline constexpr Field lua_if = "lua_if";
inline constexpr Field allow = "allow";

// Operators, in the order in which they are applied.
inline constexpr Field forget = "forget";
inline constexpr Field var_pointer_get = "var_pointer_get";
inline constexpr Field var_pointer_put = "var_pointer_put";
inline constexpr Field var_set = "var_set";
inline constexpr Field var_set_from = "var_set_from";
inline constexpr Field var_str_set = "var_str_set";
inline constexpr Field var_str_copy = "var_str_copy";
inline constexpr Field var_random = "var_random";
inline constexpr Field var_random_from = "var_random_from";
inline constexpr Field var_random_from_weight = "var_random_from_weight";
inline constexpr Field var_mult = "var_mult";
inline constexpr Field var_div = "var_div";
inline constexpr Field var_add = "var_add";
inline constexpr Field var_concat = "var_concat";
inline constexpr Field var_sub = "var_sub";
inline constexpr Field var_max = "var_max";
inline constexpr Field var_min = "var_min";
inline constexpr Field addToHistory = "addToHistory";
inline constexpr Field lua_do = "lua_do";

// Kinds of answer, and what they do when their page is shown.
inline constexpr Field calculate = "calculate";
inline constexpr Field super_calculate = "super_calculate";
inline constexpr Field merge = "merge";
inline constexpr Field comment = "comment";
inline constexpr Field run = "run";
inline constexpr Field update = "update";
inline constexpr Field timer = "timer";
inline constexpr Field launchtimer = "launchtimer";
inline constexpr Field reset_timer = "reset_timer";
inline constexpr Field room = "room";
inline constexpr Field input_var = "input_var";
inline constexpr Field contentList = "contentList";
inline constexpr Field widget = "widget";
inline constexpr Field widget_show = "widget_show";
inline constexpr Field initSounds = "initSounds";
inline constexpr Field module = "module";
inline constexpr Field moduleUrl = "moduleUrl";

// Inside the `room` list of a listed copy; never in a stored answer.
inline constexpr Field seed = "seed";

// Payment.
inline constexpr Field costV2 = "costV2";
inline constexpr Field paid_answer = "paid_answer";
inline constexpr Field reset_cost = "reset_cost";
inline constexpr Field authorsAd = "authorsAd";
inline constexpr Field showAd = "showAd";

// The book's settings, held by answers of page 1.
inline constexpr Field system = "system";
inline constexpr Field bgImg = "bgImg";
inline constexpr Field pageImg = "pageImg";

// Kept in stored books, but never evaluated.
inline constexpr Field conditionBookid = "conditionBookid";
inline constexpr Field var_str_equal = "var_str_equal";
inline constexpr Field var_str_not = "var_str_not";
inline constexpr Field var_str_add = "var_str_add";
inline constexpr Field need_some = "need_some";
inline constexpr Field count = "count";

}  // namespace moon::field

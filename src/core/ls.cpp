/*
 * Collects the shared texts into one flat list, first the constants of the header and then the
 * genre names. The entries are views of string literals, so they stay valid for the whole run, and
 * copying the list copies no text.
 */
#include "core/ls.h"

#include "core/genres.h"

namespace moon::ls {

// Nothing checks this list against the header: a text that is added there has to be added here by
// hand. A genre needs no such step, since the loop takes it from `genres`.
std::vector<Text> all() {
    // clang-format off
    std::vector<Text> texts = {
        default_text, default_text2, default_answer, work_in_progress, testing, published, check_begin,
        error_no_page1, error_no_page2, error_no_page3, error_no_answers, all_chains_must_lead_to_1_page,
        you_have_n_pages1, you_have_n_pages2, you_have_n_errors1, you_have_n_errors2,
        warning_not_enough_pages_for_test1, warning_not_enough_pages_for_test2,
        warning_not_enough_pages_for_publish1, warning_not_enough_pages_for_publish2,
        no_errors_ready_for_test, no_errors_ready_for_publish, write_more_than_n_to_test1,
        write_more_than_n_to_test2, page_size2, page_size3, page_size4, page_size5, page_size6, page_size7,
        letters, annotation2, annotation3, annotation6, annotation7, annotation9, show_page_add_variant,
        show_page_back, show_page_one_step_back, show_page_go_to_start, show_page_write_review,
        show_page_other_books, anonym, show_page_review, show_page_change_cover, show_page_change_bg,
        show_page_change_page, show_page_visits_history, show_page_this_page_is_child_for,
        show_page_next_problem_page, dosave, save_on_exit, save_on_exit_yes, save_on_exit_no,
        save_on_exit_cancel, book_state, book_state_not_enough_pages, book_state_test, book_state_in_work,
        book_state_publish, book_state_can_not_publish, book_state_all_right, do_copy_book,
        do_copy_book_desc, do_copy_book_cancel, do_copy_book_yes, do_copy_book_ready,
        do_copy_book_ready_desc, do_delete_book, do_delete_book_desc, do_delete_book_cancel,
        do_delete_book_yes, you_got_some_runes, you_got_some_runes2, you_got_some_runes3, new_reply_to_book,
        error, ok,
    };
    // clang-format on
    for (const Genre& genre : genres) texts.push_back(genre.name);
    // Equal texts are not merged: "Отмена" occurs three times and " страниц." twice.
    return texts;
}

}  // namespace moon::ls

/*
 * Keeps the wording of messages, reports, captions and questions in one place as compile-time
 * constants. Spaces, quotes and line breaks at the edges of a text belong to it: values are set
 * directly between the pieces, and a trimmed edge would run words together. Since `Rus` receives
 * the Russian wording itself, a change here also changes what is asked of the translator. `all()`
 * lists the same texts and has to be kept in step.
 */
#pragma once

#include <string_view>
#include <vector>

/// Russian texts that several screens share. Callers pass each through `Rus` when they show it.
/// Names that end in 1, 2 and 3 are pieces, joined in that order around the values between them.
namespace moon::ls {

using Text = std::string_view;

// What an empty page and an empty answer show.
inline constexpr Text default_text =
    "Страница ещё не заполнена.\n\nСправка:\n"
    "- Квест состоит из страниц и ответов. Сейчас вы читаете страницу.\n\n"
    "- Чтобы изменить текст страницы, нажмите на карандаш справа, исправьте текст и нажмите на дискету.\n\n"
    "- Чтобы добавить ответ, нажмите \"Добавить вариант\". Новый ответ сразу создаёт новую страницу, на "
    "которую он ведёт.\n\n"
    "- Чтобы удалить ответ, полностью сотрите его текст и сохраните: откроется окно с вопросом.\n\n"
    "- Чтобы ответ вёл на определённую страницу, начните его редактировать, сотрите весь текст и напишите "
    "\"№7\" или \"!7\", где число после № или ! означает номер нужной страницы.\n\n"
    "- Вы видите квест таким же, каким его увидят читатели, не считая кнопок редактирования.\n\n";
// Covers pages and answers in one shorter help text. It repeats the "№7" and "!7" notation of
// `default_text`, so a change of that notation concerns both.
inline constexpr Text default_text2 =
    "Страница ещё не заполнена.\nСправка:\n"
    "- Чтобы изменить текст страницы или ответа, нажмите на карандаш рядом с ним, исправьте текст и нажмите "
    "на дискету.\n"
    "- Текст страницы сохранится и тогда, когда вы нажмёте в любом месте вне поля ввода.\n"
    "- Чтобы удалить ответ, полностью сотрите его текст и сохраните: откроется окно с вопросом.\n"
    "- Чтобы ответ вёл на определённую страницу, сотрите весь его текст и напишите \"№7\" или \"!7\", где "
    "число означает номер нужной страницы.\n\n";
inline constexpr Text default_answer = "Текста ответа нет";

// The publishing states 0, 1 and 2.
inline constexpr Text work_in_progress = "идёт работа";
inline constexpr Text testing = "тестирование";
inline constexpr Text published = "опубликована";

// The report of the consistency check.
inline constexpr Text check_begin = "Начало проверки:";
// With a missing page 7, the answer "Войти" and page 3, the pieces give: Нет страницы 7 для ответа
// "Войти" со страницы 3. The quote that the second piece opens is closed by the third.
inline constexpr Text error_no_page1 = "\n\nОШИБКА: Нет страницы ";
inline constexpr Text error_no_page2 = " для ответа \"";
inline constexpr Text error_no_page3 = "\" со страницы ";
// Like the counts and warnings below, it brings two line breaks of its own, so parts can be
// appended without a separator.
inline constexpr Text error_no_answers = "\n\nОШИБКА: Ни одного ответа на странице ";
// Tells the author that publishing was cancelled and the quest is a draft again, so it is true
// only where the caller has done both.
inline constexpr Text all_chains_must_lead_to_1_page =
    "\n\nВсе цепочки ответов по всему квесту должны приводить обратно к первой странице! Публикация "
    "отменена, квест переведен в режим черновика.";
inline constexpr Text you_have_n_pages1 = "\n\nУ вас: ";
inline constexpr Text you_have_n_pages2 = " страниц";
inline constexpr Text you_have_n_errors1 = "\n\nОбнаружено: ";
inline constexpr Text you_have_n_errors2 = " ошибок";
// "Больше" is strict, in line with `MIN_TEST`: with 10 as the number, a quest of 10 pages still
// falls short and one of 11 is enough.
inline constexpr Text warning_not_enough_pages_for_test1 =
    "\n\nПРЕДУПРЕЖДЕНИЕ: Чтобы участвовать в тестировании, нужно иметь больше ";
inline constexpr Text warning_not_enough_pages_for_test2 = " страниц.";
inline constexpr Text warning_not_enough_pages_for_publish1 =
    "\n\nПРЕДУПРЕЖДЕНИЕ: Чтобы опубликовать квест, нужно иметь больше ";
inline constexpr Text warning_not_enough_pages_for_publish2 = " страниц.";
inline constexpr Text no_errors_ready_for_test = "\n\nНе обнаружено ошибок, можно ТЕСТИРОВАТЬ квест!";
inline constexpr Text no_errors_ready_for_publish = "\n\nНе обнаружено ошибок, можно публиковать квест.";
// Starts without line breaks, unlike the warnings above, so any distance from earlier text is up
// to the caller.
inline constexpr Text write_more_than_n_to_test1 = "Напишите больше ";
inline constexpr Text write_more_than_n_to_test2 = " страниц, чтобы начать готовиться к тестированию.";

// A book's annotation.
inline constexpr Text page_size2 = "Почтовая марка";
// The numbers in these names mark steps of a scale, not pieces to join: six whole labels from the
// smallest page size to the largest.
inline constexpr Text page_size3 = "Салфетка";
inline constexpr Text page_size4 = "Нормальный";
inline constexpr Text page_size5 = "Рассказ";
inline constexpr Text page_size6 = "Роман";
inline constexpr Text page_size7 = "Энциклопедия";
// Has no leading space, so the caller puts one between the number and the word.
inline constexpr Text letters = "букв";
inline constexpr Text annotation2 = "\nСтраниц: ";
inline constexpr Text annotation3 = "\nСредняя страница: ";
inline constexpr Text annotation6 = "\nОтметок \"Нравится\": ";
inline constexpr Text annotation7 = "\n\nПрочитано: ";
inline constexpr Text annotation9 = "\nНомер квеста: ";

// Rows that the answer list adds to a page.
inline constexpr Text show_page_add_variant = "добавить вариант";
inline constexpr Text show_page_back = "назад";
inline constexpr Text show_page_one_step_back = "здесь рассказ обрывается. на шаг назад";
inline constexpr Text show_page_go_to_start = "здесь рассказ обрывается. начать с начала";
inline constexpr Text show_page_write_review = "Написать отзыв";
inline constexpr Text show_page_other_books = "Другие квесты этого автора";
inline constexpr Text anonym = "Аноним";
// Opens a quote after the name, as in Аноним: "Отлично". The closing quote has to come from the
// caller.
inline constexpr Text show_page_review = ": \"";
inline constexpr Text show_page_change_cover =
    "Разместите вашу обложку в Интернете (Например, в ВК). Размер: 250 х 340 пикселей. Нажмите, чтобы "
    "вставить ссылку на обложку.";
inline constexpr Text show_page_change_bg =
    "Разместите ваш фон в Интернете (Например, в ВК). Размер: 720 х 460 пикселей. Нажмите, чтобы вставить "
    "ссылку на фон.";
inline constexpr Text show_page_change_page =
    "Разместите вашу страницу в Интернете (Например, в ВК). Размер: 720 х 460 пикселей. Нажмите, чтобы "
    "вставить ссылку на страницу.";
inline constexpr Text show_page_visits_history = "История посещений: ";
inline constexpr Text show_page_this_page_is_child_for = "На эту страницу ведут следующие страницы: ";
inline constexpr Text show_page_next_problem_page = "Следующее проблемное место";

// The author's questions.
inline constexpr Text dosave = "Сохранить?";
inline constexpr Text save_on_exit = "Вы выходите из квеста. Хотите сохранить изменения на сервер?";
inline constexpr Text save_on_exit_yes = "Сохранить";
inline constexpr Text save_on_exit_no = "НЕ сохранять";
inline constexpr Text save_on_exit_cancel = "Отмена";
inline constexpr Text book_state = "Состояние квеста";
// Fits a quest between the two limits, such as one of 15 pages: more than `MIN_TEST` (10), but not
// more than `MIN_PUBLISH` (20).
inline constexpr Text book_state_not_enough_pages =
    "В вашем квесте слишком мало страниц, чтобы опубликовать его, но достаточно, чтобы отправить на тест в "
    "раздел 'Ранний доступ'. Если вы не уверены, нажмите 'Черновик'";
// The longer texts around these three captions quote them word for word, so a renamed caption must
// be changed there too.
inline constexpr Text book_state_test = "Тест";
inline constexpr Text book_state_in_work = "Черновик";
inline constexpr Text book_state_publish = "Публиковать";
inline constexpr Text book_state_can_not_publish =
    "В вашем квесте присутствуют ошибки или слишком мало страниц, чтобы публиковать или тестировать её. "
    "Смотрите подробности в низу каждой страницы.";
inline constexpr Text book_state_all_right =
    "Если вы готовы показать игрокам квест в раннем доступе, чтобы получить отзывы, то выберите 'Тест'. Если "
    "квест готов и проверен, то выберите 'Публиковать'. Иначе, выберите 'Черновик'.";
inline constexpr Text do_copy_book = "Копировать квест?";
inline constexpr Text do_copy_book_desc = "Вы хотите копировать квест. Вы уверены?";
inline constexpr Text do_copy_book_cancel = "Отмена";
inline constexpr Text do_copy_book_yes = "копировать";
inline constexpr Text do_copy_book_ready = "Готово";
inline constexpr Text do_copy_book_ready_desc = "Квест скопирован.";
inline constexpr Text do_delete_book = "Удалить квест?";
inline constexpr Text do_delete_book_desc =
    "Вы хотите УДАЛИТЬ КВЕСТ. Это действие невозможно отменить. Вы уверены?";
inline constexpr Text do_delete_book_cancel = "Отмена";
inline constexpr Text do_delete_book_yes = "УДАЛИТЬ";

// Notices and rewards.
inline constexpr Text you_got_some_runes = "Вы получили\n\n\n\nДревних Рун";
// Pieces around an amount: 5 gives "Вы получили 5 Древних Рун". The text before them is whole and
// leaves a gap of three empty lines instead.
inline constexpr Text you_got_some_runes2 = "Вы получили ";
inline constexpr Text you_got_some_runes3 = " Древних Рун";
inline constexpr Text new_reply_to_book = "Новый отзыв к квесту ";

// Common.
inline constexpr Text error = "Ошибка";
// The damage notice passes its own "OK", so a change here does not reach it.
inline constexpr Text ok = "Ясно";

/// Every text above and every genre's name.
std::vector<Text> all();

}  // namespace moon::ls

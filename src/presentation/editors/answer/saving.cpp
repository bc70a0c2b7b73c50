/*
 * Carries out what a box's text asks for: a command or caption for a stored answer, a review, a
 * book picture or an image entry. Changes to answers go to the book's stored page, looked up by
 * the id of the page that the button was drawn on, and not to the button itself. Reviews and
 * refused picture links end by leaving the page and showing it again, while an empty answer is
 * settled through callbacks from an alert.
 */
#include "presentation/editors/answer/saving.h"

#include "authoring/commands/commands.h"
#include "core/core.h"
#include "core/main.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "online/server/server_client.h"
#include "presentation/answers/answers.h"
#include "presentation/editors/answer/typed_text.h"

namespace moon {
namespace {

// Both limits count bytes and are inclusive; in UTF-8 two Cyrillic letters already make 4.
constexpr std::size_t kShortestReviewBytes = 4;
constexpr std::size_t kLongestReviewBytes = 512;

Page storedPage(const Main& m, const AnswerButton& button) {
    return m.book.page(button.page().id);
}

void refuse(Main& m, std::string message) {
    m.alerts.showAlert(m.Rus("Ошибка"), std::move(message), {m.Rus("OK")});
}

void postReview(Main& m, const AnswerButton& button, const std::string& text) {
    const auto book = m.book.bookId();
    // Without a book id nothing is sent, and nothing is added to the local comments either.
    if (!book) return;
    const NewComment comment{.book = *book,
                             .options = m.lua.record({{field::id, button.page().id}}),
                             .text = text,
                             .targetUser = button.entry().userId,
                             .username = m.profile.username()};
    m.server.readers.createNewComment(comment);

    Table& comments = m.book.comments;
    if (!comments) comments = m.lua.newTable();
    // Index 1 puts the newest comment first; the local copy repeats the values sent to the server.
    comments.insert(1, m.lua.record({{"text", text},
                                     {"user_id", m.profile.userIdGen3()},
                                     {"username", comment.username},
                                     {"target_user", comment.targetUser},
                                     {"options", comment.options}}));
    m.storage.saveJson(book_key::comments(m.book.storyName()), comments);
}

void leaveAndShowAgain(Main& m, const AnswerButton& button, ShowPageOptions options) {
    // Both ids are taken from the button's page before goAway() ends its time on show.
    options.id = button.page().id;
    options.previous_id = previousPageOf(button.page());
    m.pipeline.goAway();
    if (m.pipeline.canIShowPage()) m.pipeline.showPageNew(AskedBy::Reader, std::move(options));
}

}  // namespace

bool applyToAnswer(Main& m, const AnswerButton& button, const std::string& text, SaveMode mode) {
    if (text.empty()) return false;
    // The text is tried as a command first; only when that reports false does it become the
    // caption.
    const bool isCommand = m.commands.saveOperators(
        {.i = button.position, .text = text, .noInversions = mode == SaveMode::Batch});
    if (!isCommand) storedPage(m, button).answer(button.position).set(field::text, text);
    return true;
}

void askToDeleteAnswer(Main& m, const SharedButton& button, const Callback& done) {
    // The alert can outlast the page, so both callbacks hold the button and test its draw before
    // they act.
    const auto keep = [button, done] {
        if (!button->draw->ended()) done();
    };
    const auto erase = [&m, button, done] {
        if (button->draw->ended()) return;
        storedPage(m, *button).answerList().remove(button->position);
        done();
    };
    m.alerts.showAlert(m.Rus("Удалить?"), m.Rus("Этот ответ пустой. Хотите удалить или вернуть как было?"),
                       {{m.Rus("удалить"), erase}, {m.Rus("отмена"), keep}}, keep);
}

void postReviews(Main& m, const AnswerButton& button, const std::vector<std::string>& texts) {
    // Only a lone text is refused aloud: 515 bytes reports 3 too many and returns before the page
    // is left. In a batch of 3, 600 and 40 bytes, the first two are skipped silently and the third
    // is posted.
    if (texts.size() == 1 && texts.front().size() > kLongestReviewBytes) {
        return refuse(m, m.Rus("Слишком длинный комментарий. Нужно убрать букв: ") +
                             std::to_string(texts.front().size() - kLongestReviewBytes));
    }
    for (const std::string& text : texts) {
        if (text.size() >= kShortestReviewBytes && text.size() <= kLongestReviewBytes)
            postReview(m, button, text);
    }
    leaveAndShowAgain(m, button, {.zr_transition = Arrival::Standard, .noCalc = true});
}

void setBookPicture(Main& m, const AnswerButton& button, const std::string& link, SaveMode mode) {
    // An empty link passes isBookPictureLink() because it removes the picture, so a batch has to
    // rule it out separately. A link such as "a.png", with no "http:" or "https:", is skipped in a
    // batch but brings the alert when saved alone.
    if (mode == SaveMode::Batch && (link.empty() || !isBookPictureLink(link))) return;
    if (!isBookPictureLink(link)) {
        refuse(m, m.Rus("Ваша ссылка неверна. Предоставьте ссылку на файл jpg или png из сети интернет"));
        return leaveAndShowAgain(m, button, {});
    }
    switch (button.entry().kind) {
        case EntryKind::SetCover: return m.imageSetters.loadAndCheckCover(link);
        case EntryKind::SetPage: return m.imageSetters.loadAndCheckPage(link);
        default: return m.imageSetters.loadAndCheckBg(link);
    }
}

void addImageLink(Main& m, const AnswerButton& button, const std::string& link) {
    // The chooser closes first, so it ends even when the link turns out to be blank.
    m.answers.closeImageChooser();
    const std::string url = removeSpaces(link);
    // Without an address it would be no picture, but an answer that readers see.
    if (url.empty()) return;
    storedPage(m, button).editAnswers().append(
        m.lua.record({{field::id, button.page().id},
                      {field::text, m.Rus("Укажите команды для картинки")},
                      {field::url, url}}));
}

}  // namespace moon

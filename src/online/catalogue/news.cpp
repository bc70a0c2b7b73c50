/*
 * Turns replies, comments and grown like counts into delayed notices. Each notice is queued on a
 * timer with its own copy of the text, so the caller's lists need not outlive the call. Like
 * counts are compared with those kept in the profile.
 */
#include "online/catalogue/news.h"

#include "core/book_keys.h"
#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"

namespace moon {
namespace {

constexpr Milliseconds kRepliesDelay = 1000ms;
constexpr Milliseconds kCommentsDelay = 2000ms;
constexpr Milliseconds kLikesDelay = 2200ms;

void announce(Main& m, Milliseconds delay, std::string text) {
    m.timers.after(delay, [&m, text = std::move(text)] { m.notices.animate_new_announce(text); });
}

// A book seen for the first time is only recorded. With 10 likes stored, 13 now announces 3 more;
// 8 announces nothing, but is still written as the new count.
void announceNewLikes(Main& m, const CatalogueEntry& book) {
    if (!book.likes) return;
    const Table counts = m.profile.myBooksLikes();
    const std::string key = std::to_string(book.id);
    if (const auto before = counts[key].toInt(); before && before < book.likes) {
        // Widened before subtracting, so that the difference cannot overflow an int.
        const std::int64_t more = std::int64_t{*book.likes} - *before;
        announce(m, kLikesDelay,
                 m.Rus("Книга ") + book.name + m.Rus(" понравилась ") + std::to_string(more) +
                     m.Rus(" читателям"));
    }
    counts.set(key, book.likes);
}

}  // namespace

void announceNewAnswers(Main& m, const std::vector<CommentReply>& replies) {
    if (replies.empty()) announce(m, kRepliesDelay, m.Rus("Нет новых сообщений"));
    for (const CommentReply& reply : replies) {
        const auto name =
            reply.book_id ? m.storage.loadData(storyNameOf(*reply.book_id) + book_key::name) : std::nullopt;
        announce(m, kRepliesDelay,
                 m.Rus("Ответ на комментарий в квесте ") + name.value_or(m.Rus("Неизвестно")) + " : " +
                     reply.text);
    }
}

void announceAuthorsNews(Main& m, const std::vector<CatalogueEntry>& books,
                         const std::vector<AuthorComment>& comments) {
    if (comments.empty()) announce(m, kCommentsDelay, m.Rus("Нет новых комментариев"));
    for (const AuthorComment& comment : comments) {
        // Payment notes are skipped, yet they count as comments above: a list of nothing else
        // gives no notice at all.
        if (comment.isPaymentNote) continue;
        m.timers.after(kCommentsDelay,
                       [&m, comment] { m.notices.animate_new_comment_small(comment.name, comment.text); });
    }
    for (const CatalogueEntry& book : books) announceNewLikes(m, book);
}

}  // namespace moon

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/server/catalogue_data.h"
#include "online/server/transport.h"
#include "online/server/waiting_requests.h"

namespace moon {

struct NewComment {
    BookId book = 0;
    /// Its `id` is the page that the comment is about.
    Table options;
    std::string text;
    /// The writer of the comment that this one answers.
    std::optional<std::string> targetUser;
    std::optional<std::string> username;
};

enum class Like { Ordinary, Super };

/// The social side of the catalogue: comments, likes, and reports of views and earnings.
class ReaderRequests {
public:
    /// The storage key of the seconds spent in the app. Likes count only after an hour.
    static constexpr std::string_view kTotalTimeInApp = "totalTimeInApp";

    ReaderRequests(Main& m, Transport& transport);

    /// Gives a list of comment records, or no table when there is none to be had.
    void loadComments(BookId book, const std::function<void(Table)>& done);
    /// Asked in the background: a failure says nothing, and `done` is not called.
    void loadCommentsAnswers(const std::function<void(std::vector<CommentReply>)>& done);

    /// The caller has put the comment into the open book's list, which is stored once it has been sent.
    /// Never retried. `done` is called either way. Cut off by a kill, it is sent at the next chance.
    void createNewComment(NewComment comment, const Callback& done = {});

    /// The caller has set the reader's mark; it is undone when the request gives up. Cut off by a
    /// kill, it waits, and is sent at the next chance. A super-like has been paid for with one of the
    /// profile's super-likes, which an undone one gives back.
    void createNewLike(BookId book, Like kind = Like::Ordinary);
    void createNewDisLike(BookId book);

    /// The next chance: sends each mark and comment that waits, once. An answer settles it; a failure
    /// leaves it waiting, without a word, since the reader asked for it in another run; a refusal
    /// undoes it.
    void sendWaiting();

    /// These two give up silently.
    void tryAddViews(BookId book, int count);
    void tryAddSilver(BookId book, const std::string& item);

    /// The answer becomes `OpenBook::storyViews`. Asked in the background, it fails without a word.
    void getStoryViews(BookId book);
    /// An author's own visits do not count. Sent in the background, it fails without a word.
    void incrementStoryViews(BookId book);

private:
    bool likesCount() const;
    /// Sends a request that waits from now until the server answers it.
    void sendAsWaiting(WaitingRequest request, ServerRequest frame);
    void sendAgain(const WaitingRequest& request);
    void sendUnlessListed(const WaitingRequest& request);
    void undoMark(BookId book, Mark mark, int price);

    Main& m;
    Transport& transport_;
    WaitingRequests waiting_;
};

}  // namespace moon

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/stories.h"
#include "online/server/transport.h"

namespace moon {

/// Given the server's text, or nothing a second after the server-error alert.
using TextCallback = std::function<void(std::optional<std::string>)>;
using BookCallback = std::function<void(BookDownload)>;

struct BookAndInfoRequest {
    BookId book = 0;
    BookCallback onBook;
    /// Given the server's text when that holds no book: "no" for one that does not exist.
    std::function<void(const std::string&)> onFailure;
    /// Whether the book becomes the open one. Its information is stored either way.
    bool makeOpen = false;
    /// The wait of the reader who asked for it; none for a fetch in the background.
    BusyHold hold;
};

/// Reads and writes single books on the server, under the account in use. Callbacks may be empty.
class BookRequests {
public:
    BookRequests(Main& m, Transport& transport) : m(m), transport_(transport) {}

    /// Only while the book is open and its preview has not been left: otherwise its answer is dropped,
    /// and a failure ends the request without a word, for the screen on show is another's.
    void loadExactBook(BookId book, const BookCallback& done);
    void loadExactBookAndInfo(const BookAndInfoRequest& request);

    /// Its answer only shows that the server is there.
    void getLen(BookId book);

    /// Uploads the pages, name and state as they are now, with the profile's cover and genre.
    void updateExactBook(const OpenBook& book, BusyHold hold, const std::function<void(UploadResult)>& done);

    /// The answer "ok" means done. Each is sent under the author's wait.
    void copyExactBook(BookId book, BusyHold hold, const TextCallback& done);
    void deleteBook(BookId book, BusyHold hold, const TextCallback& done);
    void createNewBook(BusyHold hold, const TextCallback& done);

    /// Lets the server replace `DEFAULT_BOOK_FOR_QUESTS`. `done` is called whatever comes of it.
    void getDefaultBook(const Callback& done);

    /// `done` is called only for a clear yes or no.
    void isAuthor(BookId book, const std::function<void(bool)>& done);

private:
    void sendForText(const std::string& operation, HttpRequest post, BusyHold hold, const TextCallback& done);
    void receiveBookAndInfo(const BookAndInfoRequest& request, const std::string& text);
    void noteTransfer();
    /// Whether the open book still awaits its pages. The mark of a left preview is spent here.
    bool stillAwaited(BookId book);

    Main& m;
    Transport& transport_;
    Lifetime latestUpload_;
};

}  // namespace moon

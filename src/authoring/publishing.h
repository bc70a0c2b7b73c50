#pragma once

namespace moon {

struct Main;

/// What an author does to the book as a whole: its state, its name, a copy, its deletion.
class Publishing {
public:
    explicit Publishing(Main& m) : m(m) {}

    /// Offers the states that the last consistency check allows. A choice holds on the device at once
    /// and reaches the server with the upload that follows it, or else with the next one.
    void changeStateFunction();
    /// Asks for a genre when there is none, and else three questions. Three times yes publishes.
    void questionsBeforePublic();

    void renameFunction();
    // These ask first, and do nothing while the busy lock is held.
    /// Uploads the book and has the server copy it.
    void copyFunction();
    /// Has the server drop the book, and shows the author's list. The files on the device stay.
    void deleteMyQuestFunction();

private:
    Main& m;
};

}  // namespace moon

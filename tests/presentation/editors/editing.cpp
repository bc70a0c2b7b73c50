/*
 * Drives the app as an author would: it opens a book, goes on to its second page, opens an
 * answer's editor by the pencil, types and saves, and reads the outcome back from the book.
 */
#include "editing.h"

#include <cmath>

#include "script/json.h"
#include "shell/main_menu.h"

namespace moon::test {

AuthorOnPage::AuthorOnPage(std::string_view answers, AppSetup setup) : TestApp(std::move(setup)) {
    openAsAuthor(bookWith(answers));
    tap("Вперёд");
}

void AuthorOnPage::edit(std::string_view caption) {
    tap(iconBeside(*this, caption, "edit.png"));
}

void AuthorOnPage::save(std::string_view text) {
    fillIn(box(), text);
    tapImage("save.png");
}

// With no box open this is an empty handle, which tests as false, so a test can ask whether the
// editor has closed.
TextInput AuthorOnPage::box() const {
    const std::vector<TextInput> open = inputs();
    return open.empty() ? TextInput() : open.front();
}

Texts AuthorOnPage::storedCaptions() const {
    Texts texts;
    for (const Answer& answer : page().answers()) texts.push_back(answer.text());
    return texts;
}

std::string AuthorOnPage::stored(int position, Field field) const {
    return json::encode2(page().answer(position).get(field));
}

void AuthorOnPage::reopen() {
    // The id is read before the restart, while the book is still open.
    const BookId book = m().book.bookId().value();
    restart();
    m().mainMenu.resetAll();
    m().stories.openBook(book);
    m().stories.loadStoryFromHard();
    wait(2s);
}

Image iconBeside(const TestApp& app, std::string_view caption, std::string_view name) {
    const Rect plate = plateOf(app, caption);
    for (const Node& node : plate.parent().children()) {
        const Image image = node.as<Image>();
        // Several answers may have an icon of the same name under one parent, so the height picks
        // the row, to within one unit.
        if (image.shown() && image.file().filename() == name && std::abs(image.y() - plate.y()) < 1)
            return image;
    }
    return {};
}

}  // namespace moon::test

#pragma once

#include "../answers/answer_books.h"

namespace moon::test {

/// The multi-book edition in author mode, on page 2 of `bookWith(answers)`.
class AuthorOnPage : public TestApp {
public:
    explicit AuthorOnPage(std::string_view answers, AppSetup setup = library());

    /// With the palette and the apply icon.
    void becomeAdvanced() const { m().profile.hardcoreAuthor.set(true); }

    /// Taps the pencil beside a caption.
    void edit(std::string_view caption);
    /// Types over the box's text and taps the save icon.
    void save(std::string_view text);

    TextInput box() const;
    /// The picture that lies in front, which is the newest editor's.
    Image icon(std::string_view name) const { return findImage(name); }

    Page page() const { return m().book.page(2); }
    /// The captions that the book holds for page 2.
    Texts storedCaptions() const;
    /// A field of an answer of page 2, as JSON.
    std::string stored(int position, Field field) const;

    /// Quits, starts again and opens the book from its files.
    void reopen();
};

/// The picture of that name whose centre is level with the caption's.
Image iconBeside(const TestApp& app, std::string_view caption, std::string_view name);

}  // namespace moon::test

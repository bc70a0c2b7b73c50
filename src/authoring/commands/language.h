#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/book_id.h"
#include "engine/page.h"

// The commands that an author types into an answer. docs/authoring.md teaches them.
namespace moon {

/// What the few words that reach beyond the pages ask of the app.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    virtual PageId findEmptyPage() = 0;
    /// By the name that an author writes; nil when it is unset.
    virtual Value variable(std::string_view name) = 0;
    virtual void dropTimer(const std::string& name) = 0;

    // These start work that ends later.
    virtual void fetchSound(const std::string& link) = 0;
    virtual void fetchModule(const std::string& link, const Answer& answer, PageId page) = 0;
    virtual void checkScript(const std::string& code) = 0;
    virtual void copyFromBook(BookId book, PageId source) = 0;
    /// False when the app is too busy to begin.
    virtual bool setPagePicture(const std::string& link, const Answer& answer, PageId page) = 0;

    virtual void reportBadPrice() = 0;
    virtual void reportReplacements(int count) = 0;

    /// The copied answer. It outlives its book.
    Answer answer_buf;
};

/// The answer that is being edited.
struct Edit {
    Lua& lua;
    CommandHost& host;
    Pages pages;
    std::optional<BookId> book;
    PageId pageId = kFirstPage;
    /// From 1.
    int position = 1;
    /// Part of a batch: a word that would flip a flag sets it.
    bool noInversions = false;

    Page page() const { return pages.page(pageId); }
    Answer answer() const { return page().answer(position); }
};

/// Applies the first word that the text begins with. False, with nothing changed, for any other text.
/// An argument of the wrong form never fails: as a rule it removes the word's field.
bool runCommand(std::string_view text, const Edit& edit);

/// In the order in which they are tried.
std::vector<std::string_view> commandWords();

}  // namespace moon

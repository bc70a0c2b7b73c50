#pragma once

#include <optional>
#include <span>
#include <string>

#include "presentation/answers/answer_list.h"

// What author mode adds to the list of every page.
namespace moon {

class Translator;
struct Settings;

/// A note of the app's, which the author cannot edit.
void addRemark(AnswerList& list, std::string text);

struct AuthorPosition {
    PageId page = kFirstPage;
    /// The page that was left for this one.
    PageRef previous;
    /// The history entry below the top.
    std::optional<PageRef> back;
};

/// The entries that add an answer, add a picture and go back.
void addAuthorEntries(AnswerList& list, Translator& Rus, const AuthorPosition& position);

struct BookPictures {
    std::optional<std::string> cover;
    std::optional<std::string> bgImg;
    std::optional<std::string> pageImg;
};

/// The entries of page 1 that set the book's cover, background and page image.
void addBookPictureEntries(AnswerList& list, Translator& Rus, const BookPictures& pictures);

/// The reading history, and on page 1 the entry that resets it.
void addHistoryEntries(AnswerList& list, Translator& Rus, const Table& pagesStack, PageId page);

/// The pages that lead to the current one; without any, the entry that asks for them.
void addPagesLeadingHere(AnswerList& list, Translator& Rus, const Pages& pages,
                         std::span<const PageId> found);

struct Problems {
    std::string report;
    std::optional<PageId> nextProblemPageId;
};

/// What the consistency check found; when it has not run, the entry that asks for it.
void addProblems(AnswerList& list, Translator& Rus, const std::optional<Problems>& problems);

void addImageChooser(AnswerList& list, Translator& Rus, const AuthorPosition& position,
                     const Settings& settings, const Table& usedImages);

}  // namespace moon

#pragma once

#include "presentation/answers/answer_list.h"

// What the app lists for a reader in place of a book's answers.
namespace moon {

class Translator;

/// The two ways out of a page that has no answers.
void addDeadEndEntries(AnswerList& list, Translator& Rus, PageRef previous);

/// The choice on page 1 between going on and starting again.
void addContinueEntries(AnswerList& list, Translator& Rus, PageRef lastRead);

struct BookContentPrompt {
    /// The number of files of each kind that is offered.
    std::optional<int> images;
    std::optional<int> sounds;
    /// A fullscreen page stacks its entries upwards, so there the note comes first.
    bool noteFirst = false;
};

/// The offer to download the whole book's images, its sounds or both.
void addBookContentPrompt(AnswerList& list, Translator& Rus, const BookContentPrompt& prompt);

struct PageContentPrompt {
    std::string contentList;
    /// The answer that asked for the files, whose look and conditions the prompt takes. It is changed.
    Answer settings;
    PageId page = kFirstPage;
    bool startsByItself = false;
};

/// The offer to download the files that one page needs.
void addPageContentPrompt(AnswerList& list, Translator& Rus, const PageContentPrompt& prompt);

}  // namespace moon

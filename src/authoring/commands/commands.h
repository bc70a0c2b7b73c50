#pragma once

#include <string>

#include "authoring/commands/help_texts.h"
#include "authoring/commands/language.h"

namespace moon {

struct Main;

struct CommandRequest {
    /// The answer's position on the page on show, from 1.
    int i = 0;
    std::string text;
    /// Part of a batch: a command that would toggle a flag sets it.
    bool noInversions = false;
};

/// Applies the commands that an author types into an answer of the open book. Work that a command
/// leaves for later saves its own changes, and changes nothing once the book has been left.
class Commands final : private CommandHost {
public:
    explicit Commands(Main& m);

    /// False when the text is no command, and so a caption. The caller saves the book.
    bool saveOperators(const CommandRequest& request);

    /// In the language in which the run began.
    const HelpTexts helpTexts;

private:
    PageId findEmptyPage() override;
    Value variable(std::string_view name) override;
    void dropTimer(const std::string& name) override;
    void fetchSound(const std::string& link) override;
    void fetchModule(const std::string& link, const Answer& answer, PageId page) override;
    void checkScript(const std::string& code) override;
    void copyFromBook(BookId book, PageId source) override;
    bool setPagePicture(const std::string& link, const Answer& answer, PageId page) override;
    void reportBadPrice() override;
    void reportReplacements(int count) override;

    void offerHistoryQueries();
    void takeModule(const std::string& link, const std::string& text, const Answer& answer, PageId page);
    void luacheckListenerOnSave(const Table& reply);
    /// False, after telling the author, when the device does not hold the book.
    Pages readSource(BookId book);
    void copyAsAuthor(BookId book, PageId source, bool isAuthor);

    Main& m;
};

}  // namespace moon

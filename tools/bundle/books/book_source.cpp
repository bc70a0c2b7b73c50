/*
 * Reads a book's text files into pages and answers without resolving any names. The files are
 * joined into one run of lines: those before the first "==" are settings, and each "==" opens a
 * page with a new PageReader. The reader remembers the open answer, so the meaning of a line
 * depends on the lines before it. Field names, page names and links are stored as written and
 * checked later by BookCompiler.
 */
#include "bundle/books/book_source.h"

#include <algorithm>
#include <optional>

#include "bundle/files.h"
#include "bundle/step.h"

namespace moon::bundle {

namespace fs = std::filesystem;

namespace {

// Makes a line that the author did not write, but keeps the file and line number so that errors in
// it still point to the source.
SourceLine sameLine(const SourceLine& line, const QString& keyword, const QString& rest) {
    return {keyword, rest, line.file, line.number};
}

void readHeader(BookSource& book, const SourceLine& line) {
    if (line.keyword == "title") {
        book.title = line.rest;
    } else if (line.keyword == "genre") {
        book.genre = line.rest;
    } else if (line.keyword == "cover") {
        book.cover = line;
    } else if (line.keyword == "russian-only") {
        book.translated = false;
    } else if (line.keyword == "stand-in-only") {
        book.shipped = false;
    } else {
        line.fail("unknown book setting " + line.keyword);
    }
}

/// Fills one page. Texts and fields go to the answer that is open, else to the page itself.
class PageReader {
public:
    explicit PageReader(SourcePage& page) : page_(page) {}

    void read(const SourceLine& line) {
        if (line.keyword == "ru:") return text().russian.push_back(line);
        if (line.keyword == "en:") return text().english.push_back(line);
        if (line.keyword == "picture") return addPicture(line);
        if (line.keyword == "->") return openChoice(line);
        if (line.keyword == "--") return openAnswerOfThisPage(line);
        if (line.keyword == "|") return answer_ ? continueScript(line) : continueText(line);
        // Whatever is left counts as a field. Its name is not checked here, so a misspelt one is
        // reported when the book is compiled.
        if (!answer_) line.fail(line.keyword + " stands outside an answer");
        answer_->fields.push_back(line);
    }

private:
    SourceText& text() { return answer_ ? answer_->caption : page_.text; }

    void openChoice(const SourceLine& line) {
        if (line.rest.isEmpty()) line.fail("the choice leads nowhere");
        // The new answer takes over as the open one at once. An older pointer could dangle,
        // because growing the vector may move its elements.
        answer_ = &page_.answers.emplace_back(SourceAnswer{.start = line, .target = line.rest});
    }

    void openAnswerOfThisPage(const SourceLine& line) {
        // The first word is the field and the rest its value: "-- lua_do x = 1" gives the field
        // lua_do with "x = 1".
        const SourceLine field = sameLine(line, line.rest.section(' ', 0, 0), line.rest.section(' ', 1));
        answer_ = &page_.answers.emplace_back(SourceAnswer{.start = line, .fields = {field}});
    }

    // Stores a picture as an answer of this page with a url field. What follows the file name
    // becomes the caption in both languages, which keeps their paragraph counts equal.
    void addPicture(const SourceLine& line) {
        // The quotes make the value a JSON string once "~sea.jpg" has been replaced by its link.
        const SourceLine url = sameLine(line, "url", "\"~" + line.rest.section(' ', 0, 0) + '"');
        const SourceLine options = sameLine(line, "ru:", line.rest.section(' ', 1));
        page_.answers.push_back({.start = line, .caption = {{options}, {options}}, .fields = {url}});
        // Closes the open answer, so following texts go to the page. The push_back may also have
        // moved the answer that the pointer referred to.
        answer_ = nullptr;
    }

    void continueScript(const SourceLine& line) {
        if (answer_->fields.empty() || !answer_->fields.back().keyword.startsWith("lua_")) {
            line.fail("a script line must follow lua_do, lua_if or lua_text");
        }
        QString& script = answer_->fields.back().rest;
        // No break goes before the first piece, so "lua_do" alone followed by the lines "a" and
        // "b" gives "a\nb".
        script += (script.isEmpty() ? "" : "\n") + line.rest;
    }

    void continueText(const SourceLine& line) {
        if (page_.text.russian.empty()) line.fail("there is no paragraph to continue");
        // The same line joins the last paragraph of both languages, so a "{{ru|en}}" in it is
        // resolved for each when compiled.
        page_.text.russian.back().rest += '\n' + line.rest;
        if (!page_.text.english.empty()) page_.text.english.back().rest += '\n' + line.rest;
    }

    SourcePage& page_;
    // Points into page_.answers, and is null while texts belong to the page.
    SourceAnswer* answer_ = nullptr;
};

std::vector<SourceLine> linesOfBook(const fs::path& folder) {
    // book.txt goes first whatever its place in the sort order, because settings are accepted only
    // before the first page. A later file that does not begin with "==" continues the page left
    // open by the one before.
    const fs::path first = folder / "book.txt";
    std::vector<SourceLine> lines = readSourceLines(first);
    for (const fs::path& file : filesBelow(folder, ".txt")) {
        if (file != first) std::ranges::move(readSourceLines(file), std::back_inserter(lines));
    }
    return lines;
}

}  // namespace

BookSource readBookSource(const fs::path& folder) {
    BookSource book{.folder = folder};
    std::optional<PageReader> page;
    for (const SourceLine& line : linesOfBook(folder)) {
        if (line.keyword == "==") {
            // Adding a page may move the earlier ones, so the old reader's reference is not used
            // again: emplace() replaces that reader here.
            page.emplace(book.pages.emplace_back(SourcePage{.start = line}));
        } else if (page) {
            page->read(line);
        } else {
            readHeader(book, line);
        }
    }
    if (book.title.isEmpty() || book.genre.isEmpty() || book.pages.empty()) {
        throw BuildError(folder, "a book needs a title, a genre and a page");
    }
    return book;
}

}  // namespace moon::bundle

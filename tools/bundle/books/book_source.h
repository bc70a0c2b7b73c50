#pragma once

#include <QString>
#include <filesystem>
#include <vector>

#include "bundle/source_lines.h"

namespace moon::bundle {

enum class Language { Russian, English };

/// A page text or a caption, paragraph by paragraph.
struct SourceText {
    std::vector<SourceLine> russian;
    std::vector<SourceLine> english;
};

struct SourceAnswer {
    SourceLine start;
    /// The name of the page that it leads to; empty when it belongs to its own page.
    QString target;
    SourceText caption;
    std::vector<SourceLine> fields;
};

struct SourcePage {
    /// Its `rest` is the page's name.
    SourceLine start;
    SourceText text;
    std::vector<SourceAnswer> answers;
};

/// A folder of content/books as it is written; content/books/README.md describes the format.
struct BookSource {
    std::filesystem::path folder;
    QString title;
    QString genre;
    /// Its `rest` names the picture, and is empty for a book without a cover.
    SourceLine cover;
    bool translated = true;
    bool shipped = true;
    std::vector<SourcePage> pages;

    std::string id() const { return folder.filename().string(); }
};

/// Reads book.txt and then the folder's other text files in the order of their names.
/// A line that fits nowhere is a BuildError.
BookSource readBookSource(const std::filesystem::path& folder);

}  // namespace moon::bundle

#pragma once

#include <QHash>
#include <QJsonArray>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "bundle/books/book_source.h"

namespace moon::bundle {

/// Turns a book's source into the pages that the app reads, and notes the files that they link to.
/// An unknown page, field, picture or sound and a missing translation are BuildErrors.
class BookCompiler {
public:
    /// The book must outlive the compiler.
    BookCompiler(const BookSource& book, std::filesystem::path soundRecipes);

    QJsonArray pages(Language language);
    /// Empty for a book without a cover.
    QString coverLink();

    /// What has been linked so far; a picture comes with its SVG.
    const std::map<std::string, std::filesystem::path>& pictures() const { return pictures_; }
    const std::set<std::string>& sounds() const { return sounds_; }

private:
    QJsonObject compile(const SourceAnswer& answer, int pageId, Language language);
    QString compile(const SourceText& text, Language language);
    QJsonValue fieldValue(const SourceLine& field, Language language);
    /// The line's `rest` with its "{{ru|en}}", "@page" and "~file" replaced.
    QString expand(const SourceLine& line, Language language);
    int idOf(const QString& page, const SourceLine& line) const;
    QString linkTo(const QString& file, const SourceLine& line);

    const BookSource& book_;
    std::filesystem::path soundRecipes_;
    QHash<QString, int> pageIds_;
    std::map<std::string, std::filesystem::path> pictures_;
    std::set<std::string> sounds_;
};

}  // namespace moon::bundle

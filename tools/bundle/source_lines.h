#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace moon::bundle {

/// One line of a book or a sound recipe: a keyword and what follows it.
struct SourceLine {
    QString keyword;
    QString rest;
    std::filesystem::path file;
    int number = 0;

    /// Throws a BuildError that points at this line.
    [[noreturn]] void fail(const QString& problem) const;
};

/// The lines of a file, without the blank ones and those that begin with "#".
std::vector<SourceLine> readSourceLines(const std::filesystem::path& file);

}  // namespace moon::bundle

/*
 * Splits a recipe or book file into keyword and rest, and keeps each line's origin so that a later
 * complaint can name it.
 */
#include "bundle/source_lines.h"

#include <QStringList>

#include "bundle/files.h"
#include "bundle/step.h"

namespace moon::bundle {

void SourceLine::fail(const QString& problem) const {
    throw BuildError(file, "line " + std::to_string(number) + ": " + problem.toStdString());
}

std::vector<SourceLine> readSourceLines(const std::filesystem::path& file) {
    std::vector<SourceLine> lines;
    int number = 0;
    for (const QString& raw : QString::fromStdString(readFile(file)).split('\n')) {
        // Counted before the skip below, so blank and "#" lines keep the numbers in step with the
        // file.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // Cut at the first space: "title Moon Base" gives "title" and "Moon Base".
        lines.push_back({line.section(' ', 0, 0), line.section(' ', 1), file, number});
    }
    return lines;
}

}  // namespace moon::bundle

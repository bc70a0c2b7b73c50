/*
 * Hands the text of each string literal passed to a call of `Rus` in C++ sources to the
 * Translator, for one file or for a folder tree.
 */
#include "workbench/source_scanner.h"

#include <fstream>
#include <iterator>
#include <set>

#include "core/translator.h"
#include "literals/string_literals.h"
#include "platform/log.h"

namespace moon::workbench {

namespace fs = std::filesystem;

void searchForRus(const fs::path& file, Translator& Rus) {
    log_message("searchForRus " + file.string());
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string here, and so no literals.
    const std::string source(std::istreambuf_iterator<char>(in), {});
    for (const StringLiteral& literal : findStringLiterals(source)) {
        if (literal.callee == "Rus") Rus.save(literal.text);
    }
}

bool searchAllSourcesForRus(const fs::path& folder, Translator& Rus) {
    std::error_code error;
    // The walk has no set order; the set sorts the paths, so that texts are registered in the same
    // order on each run.
    std::set<fs::path> sources;
    for (const fs::path& file : fs::recursive_directory_iterator(folder, error)) {
        if (file.extension() == ".cpp" || file.extension() == ".h") sources.insert(file);
    }
    if (error) log_message("cannot read " + folder.string() + ": " + error.message());
    for (const fs::path& file : sources) searchForRus(file, Rus);
    return !error;
}

}  // namespace moon::workbench

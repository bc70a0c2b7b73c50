/*
 * Gathers the string literals of the headers and then of the .cpp files below src, and notes for
 * each the file it came from.
 */
#include "content/source_literals.h"

#include "bundle/files.h"
#include "support/project_paths.h"

namespace moon::test {

std::vector<SourceLiteral> sourceLiterals() {
    std::vector<SourceLiteral> literals;
    for (const char* extension : {".h", ".cpp"}) {
        for (const std::filesystem::path& file : bundle::filesBelow(sourceDir() / "src", extension)) {
            const std::string name = file.lexically_relative(sourceDir()).generic_string();
            for (StringLiteral& literal : findStringLiterals(bundle::readFile(file))) {
                // The name is copied, not moved, because the file's other literals need it too.
                literals.push_back({std::move(literal), name});
            }
        }
    }
    return literals;
}

}  // namespace moon::test

#pragma once

#include <string>
#include <vector>

#include "literals/string_literals.h"

namespace moon::test {

struct SourceLiteral : StringLiteral {
    /// From the root of the checkout, as "src/core/ls.h".
    std::string file;

    std::string place() const { return file + ':' + std::to_string(line); }
};

/// Every string literal of the app's sources.
std::vector<SourceLiteral> sourceLiterals();

}  // namespace moon::test

#pragma once

#include <string>

namespace moon {

class Variables;

enum class DumpOrder { AsStored, Sorted };

/// One line for each variable of the book, the global ones first. Flags get no line, and long
/// values are cut short.
std::string variableDump(const Variables& variables, DumpOrder order);

}  // namespace moon

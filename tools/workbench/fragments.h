#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/value.h"

namespace moon::workbench {

/// The pieces of Russian that are translated one by one. Each begins with a Russian letter and ends
/// with one or with "?", "!" or "."; ё and Ё do not count as letters here.
using Fragments = std::vector<std::string>;

/// Cuts a text for the reader at line breaks, double quotes, plus signs and digits.
Fragments splitTextForStrings(std::string_view text);

/// Takes from a script its quoted and bracketed texts, and Russian outside them up to the end of its
/// line, all cut at escape sequences and digits.
Fragments splitCodeForStrings(std::string_view code);

/// The fragments of a page's text and of its answers, in order and with repeats.
Fragments fragmentsOfPage(const Value& page);

}  // namespace moon::workbench

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/page.h"

namespace moon {

struct SearchParams {
    /// Taken literally. An empty sample occurs nowhere.
    std::string sample;
    /// Takes the place of every match. Without it the matches are only counted, those in numbers too.
    std::optional<std::string> replace;
    /// The sample may match inside words.
    bool partMatch = false;
    bool ignorePageText = false;
    bool ignoreAnswers = false;
    /// Only these pages, and only the answers at these positions: texts such as "1, 3, 10-20".
    std::optional<std::string> keysPages;
    std::optional<std::string> keysAnswers;
    /// Only these fields of answers. Pages' own fields count as "text".
    std::optional<std::vector<std::string>> keysBlocks;
};

/// One text or number that holds the sample.
struct SearchHit {
    PageId page = kFirstPage;
    /// The answer's position; nothing for a field of the page itself.
    std::optional<int> answer;
    /// The answer's field, however deep in it the match lies.
    std::string block;
    int count = 0;

    bool operator==(const SearchHit&) const = default;
};

/// Finds the sample in the pages and in every field of their answers, and gives the hits in the
/// book's order. A replacement changes the pages in place and saves nothing.
///
/// In a page's text a line break of the sample matches both "\n" and "\r\n", and one of the
/// replacement is written as "\r\n". In answers both texts are taken as they are.
///
/// A sample that begins everywhere in a long text costs a comparison at every place of it, so the
/// search asks `calledOff` now and then whether to go on. Once that answers true, it ends with the
/// hits so far; a text that it was replacing in keeps the replacements made up to that place.
std::vector<SearchHit> searchInQuest(const Pages& pages, const SearchParams& params,
                                     const std::function<bool()>& calledOff = {});

/// Whether the sample begins and ends with a letter or digit, as a whole word must.
bool canMatchWholeWords(std::string_view sample);

/// The runs of letters, digits and "_" in a text.
std::vector<std::string> blockNamesIn(std::string_view text);

}  // namespace moon

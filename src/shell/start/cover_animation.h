#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moon {

class Node;
struct Main;

/// What follows the word "COVER_ANIMATION" in the text of a book's first page.
struct CoverAnimation {
    /// Nothing for a text without the word.
    static std::optional<CoverAnimation> parse(std::string_view pageText);

    /// Starts the downloads and runs the script, which knows the container as `coverCanvas`.
    void play(Main& m, const Node& canvas) const;

    std::vector<std::string> links;
    std::string script;
};

}  // namespace moon

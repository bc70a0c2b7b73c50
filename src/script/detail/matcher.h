#pragma once

#include <array>
#include <functional>
#include <optional>

#include "script/detail/pattern.h"

namespace moon::detail {

/// Matches one pattern against one text by backtracking, to a bounded depth and under a watch.
/// It refers to both; offsets are in bytes.
class Matcher {
public:
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    struct Capture : Span {
        /// True for "()", which captures `begin` as a number.
        bool isPosition = false;
    };

    /// `watch` is called now and then during long work, and ends it by throwing.
    Matcher(const Pattern& pattern, std::string_view text, std::function<void()> watch = {})
        : pattern_(pattern), text_(text), watch_(std::move(watch)) {}

    /// The first match that begins at or after the offset; exactly there for an anchored pattern.
    /// Throws a `ScriptError` when the pattern is too complex.
    std::optional<Span> find(std::size_t offset);

    /// Of the last match.
    const Capture& capture(int index) const { return captures_[static_cast<std::size_t>(index)]; }

    /// Where the search for the next match starts; past the end of the text when there can be none.
    std::size_t after(Span match) const;

    std::string_view slice(Span span) const { return text_.substr(span.begin, span.end - span.begin); }

    /// Reports the pieces between the matches, by the rules of `moon::split`.
    void split(const std::function<void(std::string_view)>& takePiece);

private:
    using Item = Pattern::Item;
    using Offset = std::optional<std::size_t>;

    Offset matchFrom(std::size_t item, std::size_t offset, int depth);
    Offset matchRepeated(std::size_t item, std::size_t offset, int depth);
    Offset step(const Item& item, std::size_t offset);
    Offset stepOver(const CharacterSet& set, std::size_t offset);
    Offset stepOverBalanced(const Item& item, std::size_t offset);
    Offset stepOverCaptured(const Capture& captured, std::size_t offset);
    bool atFrontier(const CharacterSet& set, std::size_t offset);
    utf8::Character characterBefore(std::size_t offset) const;
    void spend(std::size_t work);

    const Pattern& pattern_;
    std::string_view text_;
    std::function<void()> watch_;
    std::array<Capture, Pattern::kMaxCaptures> captures_;
    std::size_t unwatchedWork_ = 0;
};

}  // namespace moon::detail

/*
 * Finds a pattern in a text by backtracking. find() tries one start after another; matchFrom()
 * walks the items from there, using step() for a single item, and hands over to matchRepeated(),
 * which tries the possible lengths of a repeated item and calls matchFrom() for the rest. Captures
 * are written on the way, so they mean something only after a find() that succeeded. The scanning
 * reports its work to spend(), through which the watch can stop a long search.
 */
#include "script/detail/matcher.h"

#include "script/lua.h"

namespace moon::detail {
namespace {

using Kind = Pattern::Kind;
using Repeat = Pattern::Repeat;

/// Each repeated item that may have to be tried again takes one level of the C++ stack.
constexpr int kMaxDepth = 200;
constexpr std::size_t kWorkPerWatch = 1 << 14;

}  // namespace

std::optional<Matcher::Span> Matcher::find(std::size_t offset) {
    // The end of the text is tried as well, since a pattern may match emptily there. after() then
    // gives size + 1, which ends the loop.
    for (; offset <= text_.size(); offset = after({offset, offset})) {
        if (const Offset end = matchFrom(0, offset, 0)) return Span{offset, *end};
        if (pattern_.anchored) break;
    }
    return std::nullopt;
}

std::size_t Matcher::after(Span match) const {
    if (match.end > match.begin) return match.end;
    // An empty match moves on by one whole character, so the search neither stands still nor
    // starts inside a character.
    return match.end + (match.end < text_.size() ? characterAt(text_, match.end, pattern_.unit).size : 1);
}

void Matcher::split(const std::function<void(std::string_view)>& takePiece) {
    std::size_t pieceBegin = 0;
    for (auto match = find(0); match; match = find(after(*match))) {
        if (match->begin == match->end) continue;
        // Only a separator at the very start gives no empty piece before it: ",a,,b," split at ","
        // gives "a", "" and "b".
        if (match->begin > 0) takePiece(slice({pieceBegin, match->begin}));
        pieceBegin = match->end;
    }
    if (pieceBegin < text_.size()) takePiece(text_.substr(pieceBegin));
}

// Captures need no undoing: a pattern has no alternatives, so a match passes every capture again.
Matcher::Offset Matcher::matchFrom(std::size_t item, std::size_t offset, int depth) {
    if (depth > kMaxDepth) throw ScriptError("pattern too complex");
    spend(1);
    for (; item < pattern_.items.size(); ++item) {
        const Item& current = pattern_.items[item];
        const Offset next = step(current, offset);
        // A repeated item that may be absent and does not match here is simply passed over by the
        // loop, without using a level of depth.
        if (current.repeat == Repeat::Once || (current.repeat == Repeat::LongestNotEmpty && !next)) {
            if (!next) return std::nullopt;
            offset = *next;
        } else if (next) {
            // The call matches the rest of the pattern too, so its result is final for this walk.
            return matchRepeated(item, offset, depth + 1);
        }
    }
    return offset;
}

/// For an item that matches at least once at this offset.
Matcher::Offset Matcher::matchRepeated(std::size_t item, std::size_t offset, int depth) {
    const Item& repeated = pattern_.items[item];
    if (repeated.repeat == Repeat::Shortest) {
        // Tries no repetition first and adds one only when the rest fails: "a-b" on "aab" tries
        // the rest at 0, 1 and 2.
        for (Offset end = offset; end; end = stepOver(repeated.set, *end)) {
            if (const Offset matched = matchFrom(item + 1, *end, depth)) return matched;
        }
        return std::nullopt;
    }
    // matchFrom has just matched this item here, so there is a value to take.
    std::size_t end = *stepOver(repeated.set, offset);
    const std::size_t shortest = repeated.repeat == Repeat::LongestNotEmpty ? end : offset;
    if (repeated.repeat != Repeat::Optional) {
        while (const Offset further = stepOver(repeated.set, end)) end = *further;
    }
    // Gives back one character at a time: "a*ab" on "aaab" first takes three, fails, and matches
    // with two. The rest is tried before the limit is checked, so the shortest length gets its
    // turn and end never drops below it.
    for (;; end -= characterBefore(end).size) {
        if (const Offset matched = matchFrom(item + 1, end, depth)) return matched;
        if (end <= shortest) return std::nullopt;
    }
}

Matcher::Offset Matcher::step(const Item& item, std::size_t offset) {
    // The index is used for every kind, so item.capture must be within the array even for an item
    // that captures nothing.
    Capture& captured = captures_[static_cast<std::size_t>(item.capture)];
    switch (item.kind) {
        case Kind::Single: return stepOver(item.set, offset);
        case Kind::OpenCapture: captured = {{offset, offset}}; return offset;
        case Kind::CloseCapture: captured.end = offset; return offset;
        case Kind::Position: captured = {{offset, offset}, true}; return offset;
        case Kind::BackReference: return stepOverCaptured(captured, offset);
        case Kind::Balanced: return stepOverBalanced(item, offset);
        case Kind::Frontier: return atFrontier(item.set, offset) ? Offset(offset) : std::nullopt;
        case Kind::End: break;
    }
    return offset == text_.size() ? Offset(offset) : std::nullopt;
}

Matcher::Offset Matcher::stepOver(const CharacterSet& set, std::size_t offset) {
    spend(1 + set.ranges.size() + set.classes.size());
    if (offset == text_.size()) return std::nullopt;
    const auto [code, size] = characterAt(text_, offset, pattern_.unit);
    return set.contains(code, pattern_.unit) ? Offset(offset + size) : std::nullopt;
}

Matcher::Offset Matcher::stepOverBalanced(const Item& item, std::size_t offset) {
    for (std::size_t open = 0; offset < text_.size();) {
        spend(1);
        const auto [code, size] = characterAt(text_, offset, pattern_.unit);
        offset += size;
        // The closing character is tested first, but only when something is open, so a pair of
        // equal characters works: "|x|" opens at the first and closes at the second. Text that
        // does not begin with the opening character fails at once.
        if (open > 0 && code == item.closing) {
            if (--open == 0) return offset;
        } else if (code == item.opening) {
            ++open;
        } else if (open == 0) {
            break;
        }
    }
    return std::nullopt;
}

Matcher::Offset Matcher::stepOverCaptured(const Capture& captured, std::size_t offset) {
    const std::string_view expected = slice(captured);
    spend(1 + expected.size());
    if (captured.isPosition || !text_.substr(offset).starts_with(expected)) return std::nullopt;
    return offset + expected.size();
}

bool Matcher::atFrontier(const CharacterSet& set, std::size_t offset) {
    spend(1 + set.ranges.size() + set.classes.size());
    // Both ends of the text count as character 0, so a frontier for letters is found before "the"
    // at offset 0.
    const char32_t previous = offset > 0 ? characterBefore(offset).code : 0;
    const char32_t next = offset < text_.size() ? characterAt(text_, offset, pattern_.unit).code : 0;
    return !set.contains(previous, pattern_.unit) && set.contains(next, pattern_.unit);
}

// The offset must be greater than 0.
utf8::Character Matcher::characterBefore(std::size_t offset) const {
    return pattern_.unit == Unit::Byte ? characterAt(text_, offset - 1, Unit::Byte)
                                       : utf8::before(text_, offset);
}

void Matcher::spend(std::size_t work) {
    // The sum carries over from one find() to the next, so many short searches reach the watch as
    // well.
    unwatchedWork_ += work;
    if (unwatchedWork_ < kWorkPerWatch) return;
    unwatchedWork_ = 0;
    if (watch_) watch_();
}

}  // namespace moon::detail

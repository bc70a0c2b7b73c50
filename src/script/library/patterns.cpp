// The pattern functions of `string` and `utf8`, on the one bounded matcher.

#include <algorithm>
#include <climits>
#include <cstring>

#include "script/detail/matcher.h"
#include "script/library/library.h"

namespace moon::library {
namespace {

using detail::Matcher;
using detail::Pattern;
using detail::pushText;
using detail::Unit;
using Span = Matcher::Span;

// A pattern without any of these matches only itself, so `find` can search for it as plain text.
constexpr std::string_view kSpecials = "^$*+?.([%-";

/// A text, with positions as scripts count them.
struct Subject {
    std::size_t countBefore(std::size_t offset) const {
        return unit == Unit::Byte ? offset : static_cast<std::size_t>(utf8::length(text.substr(0, offset)));
    }

    /// Negative positions count from the end; all are held within the text.
    std::size_t offsetOf(int position) const {
        // `utf8::sub` gives the tail that starts at the position, so what is missing from its size
        // is the offset.
        if (unit == Unit::CodePoint) return text.size() - utf8::sub(text, position).size();
        // Wider than an int, so that the sums below can't overflow. In a text of 5 bytes, position
        // 1 gives 0, -3 gives 2, and 0 and 9 are held at 0 and 5.
        const auto size = static_cast<long long>(text.size());
        return static_cast<std::size_t>(
            std::clamp(position < 0 ? size + position : position - 1LL, 0LL, size));
    }

    int pushBounds(lua_State* L, Span span) const {
        // Spans count from 0 and exclude their end, scripts count from 1 and include it, so only
        // the beginning is shifted: {2, 5} becomes 3, 5, and an empty match {2, 2} becomes 3, 2.
        lua_pushnumber(L, static_cast<double>(countBefore(span.begin) + 1));
        lua_pushnumber(L, static_cast<double>(countBefore(span.end)));
        return 2;
    }

    std::string_view text;
    Unit unit;
};

// One pattern applied to one text for the length of a call. It views both and copies neither text,
// so the Lua strings behind them must stay on the stack or in upvalues meanwhile.
class Search {
public:
    Search(lua_State* thread, Subject subject, std::string_view pattern, Pattern::Caret caret)
        : L(thread), subject_(subject), pattern_(pattern, subject.unit, caret) {}

    bool anchored() const { return pattern_.anchored; }
    lua_State* thread() const { return L; }

    /// Without captures, the whole match stands in for the first.
    void pushCapture(int index, Span match) const {
        if (index == 0 && pattern_.captureCount == 0) return pushText(L, matcher.slice(match));
        // Reached by "%2" in a replacement when the pattern has one capture. The exception needs
        // `guarded` around the calling function.
        if (index >= pattern_.captureCount) throw ScriptError("invalid capture index");
        const Matcher::Capture& capture = matcher.capture(index);
        if (!capture.isPosition) return pushText(L, matcher.slice(capture));
        // For code points this counts from the start of the text for each position capture, hence
        // the look at the clock after it.
        lua_pushnumber(L, static_cast<double>(subject_.countBefore(capture.begin) + 1));
        checkLimits(L);
    }

    // `atLeast` decides what a pattern without captures yields: 1 gives the whole match, 0 gives
    // nothing.
    int pushCaptures(Span match, int atLeast) const {
        const int count = std::max(pattern_.captureCount, atLeast);
        // A C function is promised only a limited number of free stack slots, so room is asked for
        // before the captures are pushed.
        luaL_checkstack(L, count, "too many captures");
        for (int index = 0; index < count; ++index) pushCapture(index, match);
        return count;
    }

private:
    lua_State* L;
    Subject subject_;
    Pattern pattern_;

public:
    // Members are initialised in the order of their declaration, so this has to stay below
    // `pattern_` and `subject_`, which it is built from. The callback keeps `this`, so a `Search`
    // must not be copied or moved.
    Matcher matcher{pattern_, subject_.text, [this] { checkLimits(L); }};
};

int pushNil(lua_State* L) {
    lua_pushnil(L);
    return 1;
}

/// In linear time, which the stock search is not.
std::optional<Span> findPlain(std::string_view text, std::string_view sample, std::size_t offset) {
    // The search starts at `offset`, but the span counts from the start of the text: "b" in
    // "abcabc" from offset 2 gives {4, 5}.
    const void* found = memmem(text.data() + offset, text.size() - offset, sample.data(), sample.size());
    if (!found) return std::nullopt;
    const auto begin = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    return Span{begin, begin + sample.size()};
}

template <Unit unit>
int find(lua_State* L) {
    const Subject subject{checkText(L, 1), unit};
    const std::string_view pattern = checkText(L, 2);
    const std::size_t from = subject.offsetOf(optionalInt(L, 3, 1));
    // A true fourth argument asks for a plain search even if the pattern has special characters.
    if (lua_toboolean(L, 4) || pattern.find_first_of(kSpecials) == pattern.npos) {
        const auto found = findPlain(subject.text, pattern, from);
        return found ? subject.pushBounds(L, *found) : pushNil(L);
    }
    Search search(L, subject, pattern, Pattern::Caret::Anchors);
    const auto found = search.matcher.find(from);
    if (!found) return pushNil(L);
    // A statement of its own, because in a single sum the compiler could push the captures before
    // the bounds.
    const int bounds = subject.pushBounds(L, *found);
    // With 0, a pattern without captures adds nothing to the two bounds; `match` passes 1 to get
    // the whole match instead.
    return bounds + search.pushCaptures(*found, 0);
}

template <Unit unit>
int match(lua_State* L) {
    const Subject subject{checkText(L, 1), unit};
    Search search(L, subject, checkText(L, 2), Pattern::Caret::Anchors);
    const auto found = search.matcher.find(subject.offsetOf(optionalInt(L, 3, 1)));
    return found ? search.pushCaptures(*found, 1) : pushNil(L);
}

/// Its upvalues are the text, the pattern and the offset to go on from.
template <Unit unit>
int nextMatch(lua_State* L) {
    // The search is built afresh for each step, so the offset in the third upvalue is all that
    // changes between steps. The other two upvalues keep the viewed strings alive.
    Search search(L, {detail::textAt(L, lua_upvalueindex(1)), unit}, detail::textAt(L, lua_upvalueindex(2)),
                  Pattern::Caret::Literal);
    const auto found = search.matcher.find(static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(3))));
    // No results read as nil, which ends a `for` loop.
    if (!found) return 0;
    lua_pushinteger(L, static_cast<lua_Integer>(search.matcher.after(*found)));
    lua_replace(L, lua_upvalueindex(3));
    return search.pushCaptures(*found, 1);
}

template <Unit unit>
int gmatch(lua_State* L) {
    // Checked here so that a bad argument fails in `gmatch` itself and not in the first step. A
    // number is turned into text in place, so the upvalues are strings.
    checkText(L, 1);
    checkText(L, 2);
    // The closure takes the top three values, so extra arguments would otherwise push the text or
    // the pattern out of its upvalues.
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, guarded<nextMatch<unit>>, 3);
    return 1;
}

/// Takes the value on top of the stack, a text or a number.
void appendValue(lua_State* L, TextBuilder& result) {
    result.append(detail::textAt(L, -1));
    lua_pop(L, 1);
}

/// "%0" is the match, "%1" to "%9" are captures, and "%" makes any other character literal.
void addExpanded(TextBuilder& result, const Search& search, Span match, std::string_view replacement) {
    for (std::size_t at = 0; at < replacement.size(); ++at) {
        // A "%" at the very end has nothing to escape and is copied as it is. In "%1%%" the first
        // pair adds a capture and the second a single "%".
        const bool escaped = replacement[at] == '%' && at + 1 < replacement.size();
        const char character = replacement[escaped ? ++at : at];
        if (!escaped || character < '0' || character > '9') {
            result.append(character);
        } else if (character == '0') {
            result.append(search.matcher.slice(match));
        } else {
            search.pushCapture(character - '1', match);
            appendValue(search.thread(), result);
        }
    }
}

/// The replacement is the third argument.
void addReplacement(TextBuilder& result, const Search& search, Span match) {
    lua_State* const L = search.thread();
    if (lua_isstring(L, 3)) return addExpanded(result, search, match, detail::textAt(L, 3));
    if (lua_isfunction(L, 3)) {
        // The function has to lie below its arguments, so it is pushed before the captures.
        lua_pushvalue(L, 3);
        lua_call(L, search.pushCaptures(match, 1), 1);
    } else {
        // A table is looked up by the first capture, or by the whole match if there are none.
        // `lua_gettable` puts the value in place of the key and honours `__index`.
        search.pushCapture(0, match);
        lua_gettable(L, 3);
    }
    // A callback or table that gives nil or false leaves the match unchanged, yet `gsub` still
    // counts it.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        return result.append(search.matcher.slice(match));
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    appendValue(L, result);
}

template <Unit unit>
int gsub(lua_State* L) {
    const std::string_view text = checkText(L, 1);
    Search search(L, {text, unit}, checkText(L, 2), Pattern::Caret::Anchors);
    luaL_argcheck(L, lua_isstring(L, 3) || lua_isfunction(L, 3) || lua_istable(L, 3), 3,
                  "string/function/table expected");
    // An anchored pattern can match only at the start, so one round is enough. A limit of zero or
    // less skips the loop and returns the text unchanged with a count of 0.
    const int most = std::min(optionalInt(L, 4, INT_MAX), search.anchored() ? 1 : INT_MAX);

    TextBuilder result(L);
    int count = 0;
    std::size_t copied = 0;
    for (std::size_t from = 0; count < most; ++count) {
        const auto found = search.matcher.find(from);
        if (!found) break;
        result.append(search.matcher.slice({copied, found->begin}));
        addReplacement(result, search, *found);
        checkLimits(L);
        // `copied` is where the output has got to, `from` where the search goes on. They are kept
        // apart so that any text between them is still copied, by the next round or by the tail
        // below.
        copied = found->end;
        from = search.matcher.after(*found);
    }
    inPieces(L, text.substr(copied), [&](std::string_view piece) { result.append(piece); });
    result.push();
    lua_pushinteger(L, count);
    return 2;
}

int split(lua_State* L) {
    const Subject subject{checkText(L, 1), Unit::Byte};
    // As in `nextMatch`, a caret is an ordinary character here.
    Search search(L, subject, checkText(L, 2), Pattern::Caret::Literal);
    lua_newtable(L);
    int count = 0;
    search.matcher.split([&](std::string_view piece) {
        pushText(L, piece);
        // Takes the piece off the stack, so the table is on top again for the next piece and for
        // the return.
        lua_rawseti(L, -2, ++count);
    });
    return 1;
}

template <Unit unit>
void openPatterns(lua_State* L, const char* tableName) {
    replace(L, tableName,
            {{"find", guarded<find<unit>>},
             {"match", guarded<match<unit>>},
             {"gmatch", gmatch<unit>},
             {"gsub", guarded<gsub<unit>>}});
}

}  // namespace

void openPatternFunctions(lua_State* L) {
    openPatterns<Unit::Byte>(L, "string");
    // Needs the `utf8` table that `openTextFunctions` creates, so that has to run first.
    openPatterns<Unit::CodePoint>(L, "utf8");
    replace(L, "string", {{"split", guarded<split>}});
    // The old name stands for the same function, as in the stock library.
    lua_getglobal(L, "string");
    // Read after `openPatterns` has replaced it; earlier, `gfind` would be left with the stock
    // function.
    lua_getfield(L, -1, "gmatch");
    lua_setfield(L, -2, "gfind");
    lua_pop(L, 1);
}

}  // namespace moon::library

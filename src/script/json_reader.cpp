#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>

#include "script/detail/json_tags.h"
#include "script/detail/json_text.h"
#include "script/detail/state.h"
#include "script/json.h"
#include "script/numbers.h"

namespace moon::detail {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The code of the escape "\\uXXXX" at `at`, or nothing when there is none.
std::optional<unsigned> escapedCode(std::string_view text, std::size_t at) {
    constexpr std::size_t kDigits = 4;
    constexpr int kHex = 16;
    if (text.substr(at, 2) != "\\u" || text.size() - at < 2 + kDigits) return std::nullopt;
    unsigned code = 0;
    const char* digits = text.data() + at + 2;
    const auto [end, error] = std::from_chars(digits, digits + kDigits, code, kHex);
    if (error != std::errc() || end != digits + kDigits) return std::nullopt;
    return code;
}

bool isHighSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool isLowSurrogate(unsigned code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

}  // namespace

/// Where a low surrogate stands escaped without the high one before it. RapidJSON refuses a high one
/// alone but takes a low one, and turns it into bytes that are no UTF-8; both are judged alike here.
std::optional<std::size_t> loneLowSurrogate(std::string_view text) {
    constexpr std::size_t kEscape = 6;
    for (std::size_t at = text.find('\\'); at != text.npos; at = text.find('\\', at)) {
        const std::optional<unsigned> code = escapedCode(text, at);
        if (!code) {
            at += 2;
            continue;
        }
        if (isLowSurrogate(*code)) return at;
        at += kEscape;
        if (!isHighSurrogate(*code)) continue;
        // The parser judges what follows a high surrogate.
        const std::optional<unsigned> next = escapedCode(text, at);
        if (next && isLowSurrogate(*next)) at += kEscape;
    }
    return std::nullopt;
}

std::string plainText(std::string_view text, json::Form form) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return form == json::Form::Escaped ? json::unescape(text) : std::string(text);
}

double readNumber(std::string_view digits) {
    // RapidJSON's own conversion is not exact.
    double number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) {
        number = textToNumber(digits).value_or(0);
    }
    return number;
}

}  // namespace moon::detail

namespace moon::json {
namespace {

using detail::Stack;
using detail::State;

constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
/// Builds the value on the Lua stack as RapidJSON reports its parts.
class TableBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TableBuilder> {
public:
    explicit TableBuilder(State& state) : state_(state), L(state.L) {}

    bool Null() {
        lua_pushnil(L);
        return store();
    }
    bool Bool(bool flag) {
        lua_pushboolean(L, flag);
        return store();
    }
    bool RawNumber(const char* digits, rapidjson::SizeType size, bool) {
        lua_pushnumber(L, detail::readNumber({digits, size}));
        return store();
    }
    bool String(const char* text, rapidjson::SizeType size, bool) {
        lua_pushlstring(L, text, size);
        return store();
    }
    bool Key(const char* name, rapidjson::SizeType size, bool) {
        lua_pushlstring(L, name, size);
        return true;
    }
    bool StartObject() { return open(kInObject); }
    bool EndObject(rapidjson::SizeType members) { return close(members); }
    bool StartArray() { return open(0); }
    bool EndArray(rapidjson::SizeType entries) { return close(entries); }

private:
    static constexpr int kInObject = -1;
    static constexpr unsigned kValuesPerCheck = 1024;
    /// A guess is cheap when it is small, also if it is wrong a million times.
    static constexpr unsigned kLargestGuess = 8;

    /// Tables at the same depth tend to be alike, so each starts with room for what the last one held.
    bool open(int filled) {
        const std::size_t depth = filled_.size();
        if (depth == kMaxDepth || !lua_checkstack(L, LUA_MINSTACK)) return false;
        if (depth == lastSize_.size()) lastSize_.push_back(0);
        const int guess = static_cast<int>(std::min(lastSize_[depth], kLargestGuess));
        lua_createtable(L, filled == kInObject ? 0 : guess, filled == kInObject ? guess : 0);
        filled_.push_back(filled);
        return true;
    }

    bool close(unsigned size) {
        filled_.pop_back();
        lastSize_[filled_.size()] = size;
        return store();
    }

    bool store() {
        if (filled_.empty()) return true;
        if (int& filled = filled_.back(); filled == kInObject) {
            lua_rawset(L, -3);
        } else {
            lua_rawseti(L, -2, ++filled);
        }
        return ++stored_ % kValuesPerCheck != 0 || !state_.watchdog.overdue();
    }

    State& state_;
    lua_State* L;
    /// For each open table: the entries of a list so far, or `kInObject`.
    std::vector<int> filled_;
    std::vector<unsigned> lastSize_;
    unsigned stored_ = 0;
};

/// Nothing that is built from a large text is garbage yet, so collecting meanwhile is wasted work.
class CollectorPause {
public:
    CollectorPause(State& state, std::size_t textBytes)
        : paused_(textBytes >= kLargeText ? state.L : nullptr) {
        if (!paused_) return;
        // Lua cannot grow its string table while it sweeps that table. Stopped there, the collector
        // would leave every text of the decode to be looked up along chains of thousands, as on a
        // start, when the table is still small. So the collection under way is brought to its end
        // first, which costs less than the decode while the heap is smaller than the text. A larger
        // heap is mostly the texts of another book, for which the table has grown already.
        if (state.watchdog.heapBytes() < textBytes) {
            while (lua_gc(paused_, LUA_GCSTEP, 0) == 0) {
            }
        }
        lua_gc(paused_, LUA_GCSTOP, 0);
    }
    ~CollectorPause() {
        if (paused_) lua_gc(paused_, LUA_GCRESTART, 0);
    }
    CollectorPause(const CollectorPause&) = delete;
    CollectorPause& operator=(const CollectorPause&) = delete;

private:
    static constexpr std::size_t kLargeText = 1 << 20;
    lua_State* paused_;
};

Decoded parse(State& state, std::string& text) {
    if (const auto lone = detail::loneLowSurrogate(text)) {
        return {.error = Decoded::Error{*lone + 1, rapidjson::GetParseError_En(
                                                       rapidjson::kParseErrorStringUnicodeSurrogateInvalid)}};
    }
    const CollectorPause pause(state, text.size());
    const int base = lua_gettop(state.L);
    TableBuilder builder(state);
    rapidjson::InsituStringStream input(text.data());
    rapidjson::ParseResult result = rapidjson::Reader().Parse<kParseFlags>(input, builder);
    // RapidJSON takes a zero byte for the end of the text.
    if (result && input.Tell() != text.size()) {
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, input.Tell());
    }
    Decoded decoded;
    if (result) {
        decoded.value = Stack::read(state, -1);
    } else {
        decoded.error = {result.Offset() + 1, rapidjson::GetParseError_En(result.Code())};
    }
    lua_settop(state.L, base);
    return decoded;
}

}  // namespace

std::string unescape(std::string_view escaped) {
    std::string plain;
    plain.reserve(escaped.size());
    for (std::size_t open; (open = escaped.find('<')) != escaped.npos;) {
        plain += escaped.substr(0, open);
        escaped.remove_prefix(open);
        const auto found = std::ranges::find_if(
            detail::kTags, [&](const detail::JsonTag& tag) { return escaped.starts_with(tag.tag); });
        const bool isTag = found != std::end(detail::kTags);
        plain += isTag ? found->plain : '<';
        escaped.remove_prefix(isTag ? found->tag.size() : 1);
    }
    plain += escaped;
    return plain;
}

Decoded read(Lua& lua, std::string_view text, Form form) {
    std::string plain = detail::plainText(text, form);
    return parse(Stack::stateOf(lua), plain);
}

Value decode(Lua& lua, std::string_view text) {
    return read(lua, text, Form::Escaped).value;
}

Value decode2(Lua& lua, std::string_view text) {
    return read(lua, text, Form::Plain).value;
}

}  // namespace moon::json

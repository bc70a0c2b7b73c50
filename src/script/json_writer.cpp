#include <rapidjson/prettywriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "script/detail/json_tags.h"
#include "script/detail/state.h"
#include "script/detail/table_walk.h"
#include "script/json.h"
#include "script/numbers.h"

namespace moon::json {
namespace {

using detail::kTags;

/// Far above any real book. Only a script that repeats one huge text in many entries gets there.
constexpr std::size_t kMaxOutputBytes = 256 << 20;
/// What one byte of a text becomes at worst: "<s>u0001".
constexpr std::size_t kWorstExpansion = 8;

constexpr int kIndent = 2;

/// A RapidJSON output stream that writes either form.
struct Output {
    using Ch = char;

    void Put(char character) {
        if (calledOff || (watchdog && lookedAtTheClock())) return;
        if (form == Form::Escaped) {
            for (const auto& [plain, tag] : kTags) {
                if (character == plain) return void(text += tag);
            }
        }
        text += character;
        if (character == '>' && form == Form::Escaped) disguiseTag();
    }
    void Flush() {}

    /// A text that itself holds a tag would be changed by reading, so its "<" becomes a JSON escape.
    void disguiseTag() {
        for (const auto& [plain, tag] : kTags) {
            if (text.ends_with(tag)) return void(text.replace(text.size() - tag.size(), 1, "<s>u003c"));
        }
    }

    /// For a script's call, now and then. The script never gets what is written after a stop.
    bool lookedAtTheClock() {
        constexpr std::size_t kBytesPerLook = 64 << 10;
        if (++unwatched < kBytesPerLook) return false;
        unwatched = 0;
        calledOff = watchdog->overdue();
        return calledOff;
    }

    Form form;
    std::string text;
    detail::Watchdog* watchdog = nullptr;
    std::size_t unwatched = 0;
    bool calledOff = false;
};

/// The keys of a table that JSON can hold, in the order in which they are written.
struct Keys {
    /// Reads the table on top of the stack.
    explicit Keys(lua_State* L) {
        for (lua_pushnil(L); lua_next(L, -2); ++count) {
            lua_pop(L, 1);
            if (lua_type(L, -1) == LUA_TNUMBER) numbers.push_back(lua_tonumber(L, -1));
            if (lua_type(L, -1) == LUA_TSTRING) names.push_back(detail::textAt(L, -1));
        }
        if (!std::ranges::is_sorted(numbers)) std::ranges::sort(numbers);
        std::ranges::sort(names);
    }

    /// Set when the table is better written as a list, with `null` in its few gaps.
    std::optional<int> listLength() const {
        const auto isPosition = [](double key) { return exactInt(key).value_or(0) > 0; };
        if (!names.empty() || !std::ranges::all_of(numbers, isPosition)) return std::nullopt;
        const double length = numbers.empty() ? 0 : numbers.back();
        return length <= 2.0 * static_cast<double>(numbers.size()) ? exactInt(length) : std::nullopt;
    }

    std::vector<double> numbers;
    std::vector<std::string_view> names;
    std::size_t count = 0;
};

template <typename Sink>
class ValueWriter {
public:
    ValueWriter(Output& output, Sink& sink) : output_(output), sink_(sink) {}

    void write(const Value& value) {
        const detail::PushedTable table(value.asTable());
        L = table.L;
        switch (value.type()) {
            case ValueType::Boolean: return void(sink_.Bool(value.truthy()));
            case ValueType::Number: return writeNumber(*value.asNumber());
            case ValueType::Text: return writeText(value.view());
            case ValueType::Function: return writeText(kFunctionPlaceholder);
            case ValueType::Table: return table ? writeTable() : writeNull();
            default: return writeNull();
        }
    }

    /// The entries from `first` to `last` as one list, as if they were a table of their own.
    void writeEntries(const Table& list, int first, int last) {
        const detail::PushedTable table(list);
        L = table.L;
        if (!table) return writeNull();
        sink_.StartArray();
        for (int position = first; position <= last; ++position) {
            lua_rawgeti(L, -1, position);
            writeAndPop();
        }
        sink_.EndArray();
    }

private:
    void writeAndPop() {
        // What is left of a large table is not walked.
        if (output_.calledOff) {
            lua_pop(L, 1);
            return writeNull();
        }
        switch (lua_type(L, -1)) {
            case LUA_TNIL: writeNull(); break;
            case LUA_TBOOLEAN: sink_.Bool(lua_toboolean(L, -1)); break;
            case LUA_TNUMBER: writeNumber(lua_tonumber(L, -1)); break;
            case LUA_TSTRING: writeText(detail::textAt(L, -1)); break;
            case LUA_TTABLE: writeTable(); break;
            default:
                writeText(std::string("<type '") + luaL_typename(L, -1) + "' is not supported by JSON.>");
        }
        lua_pop(L, 1);
    }

    void writeNull() { sink_.Null(); }

    void writeNumber(double number) {
        if (!std::isfinite(number)) return writeNull();
        // The shortest form of 1000000 is "1e+06", which is no integer to other readers.
        const bool whole = std::trunc(number) == number && std::abs(number) < 1e18;
        char digits[32];
        const auto end = whole ? std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr
                               : std::to_chars(digits, std::end(digits), number).ptr;
        sink_.RawValue(digits, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
    }

    bool fits(std::string_view text) const {
        return output_.text.size() + text.size() * kWorstExpansion <= kMaxOutputBytes;
    }

    void writeText(std::string_view text) {
        if (!fits(text)) return writeNull();
        sink_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    void writeTable() {
        const void* table = lua_topointer(L, -1);
        if (!lua_checkstack(L, LUA_MINSTACK) || !walk_.enter(table)) return writeNull();
        const Keys keys(L);
        if (const auto length = keys.listLength()) {
            writeList(*length);
        } else {
            writeObject(keys);
        }
        walk_.leave(table, keys.count);
    }

    void writeList(int length) {
        sink_.StartArray();
        for (int position = 1; position <= length; ++position) {
            lua_rawgeti(L, -1, position);
            writeAndPop();
        }
        sink_.EndArray();
    }

    void writeObject(const Keys& keys) {
        sink_.StartObject();
        for (const double number : keys.numbers) {
            lua_pushnumber(L, number);
            writeMember(numberToText(number));
        }
        for (const std::string_view name : keys.names) {
            if (!fits(name)) continue;
            detail::pushText(L, name);
            writeMember(name);
        }
        sink_.EndObject();
    }

    /// Takes the key from the stack.
    void writeMember(std::string_view name) {
        sink_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        lua_rawget(L, -2);
        writeAndPop();
    }

    Output& output_;
    Sink& sink_;
    lua_State* L = nullptr;
    detail::TableWalk walk_{kMaxDepth};
};

std::string write(const Value& value, Form form, Layout layout, detail::Watchdog* watchdog = nullptr) {
    Output output{.form = form, .watchdog = watchdog};
    if (layout == Layout::Indented) {
        rapidjson::PrettyWriter<Output> sink(output);
        sink.SetIndent(' ', kIndent);
        ValueWriter(output, sink).write(value);
    } else {
        rapidjson::Writer<Output> sink(output);
        ValueWriter(output, sink).write(value);
    }
    return std::move(output.text);
}

}  // namespace

std::string encode(const Value& value) {
    return write(value, Form::Escaped, Layout::Compact);
}

std::string encodeEntries(const Table& list, int first, int last) {
    Output output{.form = Form::Escaped};
    rapidjson::Writer<Output> sink(output);
    ValueWriter(output, sink).writeEntries(list, first, last);
    return std::move(output.text);
}

std::string encode2(const Value& value, Layout layout) {
    return write(value, Form::Plain, layout);
}

std::string encodeForScript(Lua& lua, const Value& value, Form form, Layout layout) {
    return write(value, form, layout, &detail::Stack::stateOf(lua).watchdog);
}

std::string escape(std::string_view plain) {
    Output output{.form = Form::Escaped};
    for (const char character : plain) output.Put(character);
    return std::move(output.text);
}

}  // namespace moon::json

// `string.format` and `os.date`. The stock ones build a text of any length out of the watchdog's
// sight, so these walk the format themselves and leave only single conversions to the stock ones.

#include <cctype>
#include <ctime>

#include "script/library/library.h"

namespace moon::library {
namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::size_t kMostWidthDigits = 2;

/// The conversion that begins with the "%" at `at`, up to its letter, checked as the stock function
/// checks it.
std::string_view conversionAt(lua_State* L, std::string_view format, std::size_t at) {
    std::size_t end = at + 1;
    const auto skipDigits = [&] {
        for (std::size_t digits = 0; digits < kMostWidthDigits && end < format.size(); ++digits, ++end) {
            if (std::isdigit(static_cast<unsigned char>(format[end])) == 0) break;
        }
    };
    while (end < format.size() && kFlags.find(format[end]) != std::string_view::npos) ++end;
    if (end - at - 1 >= kFlags.size()) luaL_error(L, "invalid format (repeated flags)");
    skipDigits();
    if (end < format.size() && format[end] == '.') {
        ++end;
        skipDigits();
    }
    if (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])) != 0) {
        luaL_error(L, "invalid format (width or precision too long)");
    }
    return format.substr(at, end + 1 - at);
}

/// A text as Lua reads it back.
void appendQuoted(TextBuilder& result, std::string_view text) {
    result.append('"');
    for (const char character : text) {
        switch (character) {
            case '"':
            case '\\':
            case '\n':
                result.append('\\');
                result.append(character);
                break;
            case '\r': result.append("\\r"); break;
            case '\0': result.append("\\000"); break;
            default: result.append(character);
        }
    }
    result.append('"');
}

/// Its upvalue is the stock function, which gets one conversion and its argument.
void appendConverted(lua_State* L, TextBuilder& result, std::string_view conversion, int argument) {
    lua_pushvalue(L, lua_upvalueindex(1));
    detail::pushText(L, conversion);
    lua_pushvalue(L, argument);
    lua_call(L, 2, 1);
    result.append(detail::textAt(L, -1));
    lua_pop(L, 1);
}

void appendConversion(lua_State* L, TextBuilder& result, std::string_view conversion, int argument) {
    constexpr std::size_t kLongText = 100;
    switch (conversion.back()) {
        case 'q': return appendQuoted(result, checkText(L, argument));
        case 's': {
            // Too long to be padded, so the stock function takes it whole.
            const std::string_view text = checkText(L, argument);
            if (text.size() >= kLongText && conversion.find('.') == std::string_view::npos) {
                return result.append(text);
            }
            break;
        }
        case 'c':
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G': luaL_checknumber(L, argument); break;
        default: break;
    }
    appendConverted(L, result, conversion, argument);
}

int format(lua_State* L) {
    const std::string_view format = checkText(L, 1);
    TextBuilder result(L);
    int argument = 1;
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t mark = format.find('%', at);
        result.append(format.substr(at, mark - at));
        if (mark == std::string_view::npos) break;
        if (mark + 1 < format.size() && format[mark + 1] == '%') {
            result.append('%');
            at = mark + 2;
            continue;
        }
        if (++argument > lua_gettop(L)) luaL_argerror(L, argument, "no value");
        const std::string_view conversion = conversionAt(L, format, mark);
        appendConversion(L, result, conversion, argument);
        at = mark + conversion.size();
    }
    return result.push();
}

/// A date in the form of `strftime`, one conversion at a time, as the stock function writes it.
int writeDate(lua_State* L, std::string_view format, const std::tm& time) {
    constexpr std::size_t kMostConversionBytes = 200;
    TextBuilder result(L);
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%' || at + 1 == format.size()) {
            result.append(format[at]);
            continue;
        }
        const char conversion[] = {'%', format[++at], '\0'};
        char written[kMostConversionBytes];
        result.append({written, std::strftime(written, sizeof written, conversion, &time)});
    }
    return result.push();
}

/// Its upvalue is the stock function, which gives the table of "*t".
int date(lua_State* L) {
    std::string_view format = lua_isnoneornil(L, 1) ? "%c" : checkText(L, 1);
    // The stock function reads the format as a C string.
    format = format.substr(0, format.find('\0'));
    const std::time_t moment =
        lua_isnoneornil(L, 2) ? std::time(nullptr) : static_cast<std::time_t>(luaL_checknumber(L, 2));
    const bool universal = format.starts_with('!');
    if (universal) format.remove_prefix(1);
    if (format == "*t") return callStock(L);
    std::tm time{};
    if ((universal ? gmtime_r(&moment, &time) : localtime_r(&moment, &time)) == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    return writeDate(L, format, time);
}

}  // namespace

void openFormatFunctions(lua_State* L) {
    replace(L, "string", {{"format", guarded<format>}});
    replace(L, "os", {{"date", guarded<date>}});
}

}  // namespace moon::library

// Decoding the large book. The budget is the time of Debian's lua-cjson on the same text.
#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <memory>

#include "books.h"
#include "online/server/answer_shapes.h"
#include "script/json.h"
#include "script/lua.h"

namespace moon::bench {
namespace {

/// The yardstick, in a stock Lua state of its own.
class Cjson {
public:
    explicit Cjson(const std::string& text) {
        luaL_openlibs(L_.get());
        loaded_ = luaL_dostring(L_.get(), "return require('cjson').decode") == 0;
        lua_pushlstring(L_.get(), text.data(), text.size());
    }

    /// Gives the number of pages.
    int decode() { return loaded_ && lua_pcall(L_.get(), 1, 1, 0) == 0 ? luaL_getn(L_.get(), -1) : 0; }

private:
    std::unique_ptr<lua_State, decltype(&lua_close)> L_{luaL_newstate(), lua_close};
    bool loaded_;
};

class OwnCodec {
public:
    explicit OwnCodec(const std::string& text) : text_(text) {}

    int decode() { return json::decode(lua_, text_).asTable().size(); }

private:
    const std::string& text_;
    Lua lua_;
};

/// Each decode gets a fresh state, whose making and closing are not timed.
template <class Decoder>
void decodeLargeBook(benchmark::State& state) {
    const std::string text = bookText(kLargeBookPages);
    std::optional<Decoder> decoder;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        decoder.emplace(text);
        state.ResumeTiming();
        if (decoder->decode() != kLargeBookPages) return state.SkipWithError("the book was not decoded");
    }
    state.SetLabel("budget: OwnCodec no slower than Cjson");
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(decodeLargeBook<OwnCodec>)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeLargeBook<Cjson>)->Unit(benchmark::kMillisecond);

/// What the transport adds to a download of the large book before its decoding.
void judgeLargeBookAnswer(benchmark::State& state) {
    const HttpAnswer answer{.status = 200, .body = bookText(kLargeBookPages)};
    const HttpRequest request{.url = "http://127.0.0.1/international_story/try_load_book.php"};
    for ([[maybe_unused]] const auto iteration : state) {
        if (!fitsItsRequest(request, answer)) return state.SkipWithError("the book was refused");
    }
    state.SetLabel("beside decodeLargeBook<OwnCodec>");
    state.SetBytesProcessed(state.iterations() * std::ssize(answer.body));
}
BENCHMARK(judgeLargeBookAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moon::bench

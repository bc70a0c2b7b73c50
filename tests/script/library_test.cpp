/*
 * Runs Lua snippets against the library that scripts see and checks three things: that functions
 * give the results Lua gives, that endless or greedy scripts are stopped with the expected error,
 * and that single long calls end near the time limit. The latter two are tables of scripts that
 * become one named test each. Those tests set limits, run, then put the default limits back and
 * run a plain script in the same Lua state, since a stopped script must not spoil it.
 */
#include <time.h>

#include "lua_fixture.h"
#include "script/json.h"

namespace moon::test {
namespace {

using testing::HasSubstr;

struct Library : LuaFixture {
    /// The results of an expression as JSON, without the brackets.
    std::string results(const std::string& expression) {
        // The braces collect every result of the expression into one list. An expression without
        // results gives "[]" and therefore an empty text, which is how a failed match shows up
        // below.
        const std::string list = json::encode2(evaluate("return {" + expression + "}"));
        return list.substr(1, list.size() - 2);
    }
};

TEST_F(Library, PatternsWorkAsInLua) {
    // Joins the first two values of each step, so that a whole iteration can be compared as one
    // list.
    evaluate("function all(...) local t = {} for a, b in ... do t[#t + 1] = a .. (b or '') end return t end");
    // Positions in string count bytes, those in utf8 count characters: the match in 'где ёж?'
    // spans 5 to 7. A start past the end is moved to just behind the last character, so find('',
    // 10) on 'abc' gives 4 and, for an empty match, an end of 3. A pattern that can match nothing
    // also matches once at the end, hence "xx" and 2 for '%w*'. In string %a does not know я,
    // while in utf8 it takes Cyrillic letters.
    const std::pair<const char*, const char*> kCases[] = {
        {"('hello'):find('l+')", "3,4"},
        {"('a.b'):find('.', 1, true)", "2,2"},
        {"('abcabc'):find('(b)()', -3)", R"(5,5,"b",6)"},
        {"('abc'):find('', 10)", "4,3"},
        {"('ab'):find('^b')", ""},
        {"('  x y  '):match('^%s*(.-)%s*$')", R"("x y")"},
        {"('key = 12;'):match('(%a+)%s*=%s*(%d+)')", R"("key","12")"},
        {"('f(a(b)c)d'):match('%b()')", R"x("(a(b)c)")x"},
        {"('say *hi* now'):match('(%p)(.-)%1')", R"("*","hi")"},
        {"('a-]$^'):match('[]-]+$[%^]')", R"("-]$^")"},
        {"('$]b'):match('[a-%]]+')", R"("]")"},
        {"('x5%'):match('[a-%%d]+')", R"("5")"},
        {"('color colour'):gsub('colou?r', '<%0>')", R"("<color> <colour>",2)"},
        {"('THE (quick) fox'):gsub('%f[%a]%l+', string.upper, 1)", R"("THE (QUICK) fox",1)"},
        {"('$a $b'):gsub('$(%w)', {a = 1})", R"("1 $b",2)"},
        {"('abc'):gsub('%w*', 'x')", R"("xx",2)"},
        {"('ab'):gsub('', '%%')", R"("%a%b%",3)"},
        {"('aaa'):gsub('^a', '%1%1')", R"("aaaa",1)"},
        {"('x1\\0я'):gsub('[^%D%z]', '')", R"("x\u0000я",1)"},
        {"all(('a=1, b=2'):gmatch('(%w)=(%w)'))", R"(["a1","b2"])"},
        {"all(string.gfind('a=1, b=2', '(%w)=(%w)'))", R"(["a1","b2"])"},
        {"('я'):match('%a')", ""},
        {"utf8.find('где ёж?', '(%a+)()%?')", R"(5,7,"ёж",7)"},
        {"utf8.find('да-да', 'да', 2)", "4,5"},
        {"utf8.gsub('Ёлка', '[а-к]', '%0%0')", R"("Ёлккаа",2)"},
        {"utf8.match('ёжик', '(.*)(..)$')", R"("ёж","ик")"},
        {"all(utf8.gmatch('я🌙', '.?'))", R"(["я","🌙",""])"},
        {"utf8.reverse('ёж'), utf8.char(utf8.byte('aёж', 2, 3))", R"("жё","ёж")"},
    };
    for (const auto& [expression, expected] : kCases) EXPECT_EQ(results(expression), expected) << expression;

    // These patterns break off or refer to a capture that is missing or, as in (%1), still open.
    // Each has to raise an error and not read on past its end.
    for (const std::string pattern : {"%", "[a", "[a-", "[a-%]", "(a", "a)", "%1", "(%1)", "%b(", "%fa"}) {
        EXPECT_FALSE(run("string.match('a', '" + pattern + "')").ok()) << pattern;
    }
}

TEST_F(Library, TheReplacedFunctionsKeepTheirMeaning) {
    // Returns the table next to the function's own result, so that a change made in place is
    // visible; 0 stands for no result.
    evaluate("function after(f, t, ...) return f(t, ...) or 0, t end");
    // Several rows hold corner cases: a number works as a separator, as in "b4c"; a width of 10
    // does not shorten a text of 100; a zero character ends what %c adds and what os.date writes;
    // and repeating an empty text stays empty for any count, without an error about size.
    const std::pair<const char*, const char*> kCases[] = {
        {"after(table.insert, {1, 3}, 2, 2)", "0,[1,2,3]"},
        {"after(table.remove, {1, 2, 3}, 1)", "1,[2,3]"},
        {"after(table.remove, {1}, 2)", "0,[1]"},
        {"after(table.sort, {'b', 'c', 'a'})", R"(0,["a","b","c"])"},
        {"after(table.sort, {1, 3, 2}, function(a, b) return a > b end)", "0,[3,2,1]"},
        {"unpack({1, 2, 3}, 2)", "2,3"},
        {"table.concat({1, 'a', 2.5}, ', '), table.concat({'a', 'b', 'c'}, 4, 2, 3)", R"("1, a, 2.5","b4c")"},
        {"table.concat({}, 'x'), table.concat({'a'}, 'x', 3, 2), table.concat({'a', 'b'}, nil)",
         R"("","","ab")"},
        {"('aBc1'):upper(), ('aBc1'):lower(), ('ab\\0c'):reverse(), utf8.reverse('ёж!')",
         R"("ABC1","abc1","c\u0000ba","!жё")"},
        {"string.format('%5.1f|%-3d|%x|%5s|%.2s|%%|%c%c', 3.14159, 7, 255, 'ab', 'xyz', 65, 0)",
         R"("  3.1|7  |ff|   ab|xy|%|A")"},
        {"string.format('%q', 'a\"\\\\\\n\\r\\0b'), string.format('%10s', ('y'):rep(100)) == ('y'):rep(100)",
         R"("\"a\\\"\\\\\\\n\\r\\000b\"",true)"},
        {"os.date('!%Y-%m-%d %H:%M:%S %', 0), os.date('!%Y\\0%m', 0), os.date('!*t', 86400).day",
         R"("1970-01-01 00:00:00 %","1970",2)"},
        {"('ab'):rep(3), ('ab'):rep(-1), (''):rep(2^28 + 1), (''):rep(2^31 - 1)", R"("ababab","","","")"},
        {"string.gfind == string.gmatch", "true"},
        {"xpcall(function() return 1, 2 end, error)", "true,1,2"},
        {"xpcall(function() error('a', 0) end, string.upper)", R"(false,"A")"},
        {"coroutine.wrap(function(a) coroutine.yield(a, 2) end)(1)", "1,2"},
        {"pcall(coroutine.wrap(function() error('a', 0) end))", R"(false,"a")"},
    };
    for (const auto& [expression, expected] : kCases) EXPECT_EQ(results(expression), expected) << expression;

    // The format itself counts as argument 1, so the missing value for the second %d is number 3.
    const std::pair<const char*, const char*> kErrors[] = {
        {"table.concat({1, {}})", "invalid value (at index 2) in table for 'concat'"},
        {"table.concat('a')", "bad argument #1 to 'concat' (table expected, got string)"},
        {"string.format('%d %d', 1)", "bad argument #3 to 'format' (no value)"},
        {"string.format('%d', 'x')", "bad argument #2 to 'format' (number expected, got string)"},
        {"string.format('%123d', 1)", "invalid format (width or precision too long)"},
        {"string.format('%------d', 1)", "invalid format (repeated flags)"},
        {"string.format('%y', 1)", "invalid option"},
    };
    for (const auto& [code, error] : kErrors) {
        EXPECT_THAT(run(code).error.value_or("no error"), HasSubstr(error)) << code;
    }
}

struct Hostile {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    const char* code;
    // A part of the expected message; the rest of the message is not compared.
    const char* error;
};

// This ending also selects the limits in the test below, so a message about time has to keep it.
constexpr const char* kTime = "too long";
constexpr const char* kMemory = "too much memory";

// Many scripts try to outlast the limit by catching its error with pcall, xpcall or coroutines.
// Others spend their time inside a single C function, where no Lua instruction runs: forty a*
// before a b that is missing backtrack almost without end, and an insert at -2^24 would shift
// 16,777,216 places. DoublingText reaches 2^25 bytes, the whole memory limit, after 25 doublings,
// and Expansion asks for 1e5 * 1e5 bytes.
constexpr Hostile kHostileScripts[] = {
    {"Loop", "\nwhile true do end", "[test]:2: the script has run for too long"},
    {"TailCalls", "local function f() return f() end f()", kTime},
    {"Pcall", "while true do pcall(function() while true do end end) end", kTime},
    {"PcallLast", "return pcall(function() while true do end end)", kTime},
    {"XpcallHandler", "local function f() while true do end end while true do xpcall(f, f) end", kTime},
    {"Coroutines", "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
     kTime},
    {"ShortCoroutines",
     "local f = coroutine.wrap(function() while true do coroutine.yield() end end) "
     "while true do f() end",
     kTime},
    {"Backtracking", "('a'):rep(40):find(('a*'):rep(40) .. 'b')", kTime},
    {"BacktrackingUtf8", "utf8.gsub(('я'):rep(40), ('.-'):rep(40) .. 'b', '')", kTime},
    {"Balanced", "('('):rep(1e6):find('%b()')", kTime},
    {"HugeComparisons", "local a = ('\\0'):rep(4e6) local b = a .. 'x' while a < b do end", kTime},
    {"SortInC", "local t, s = {}, ('\\0'):rep(1e6) for i = 1, 1e4 do t[i] = s end table.sort(t)", kTime},
    {"InsertFarBack", "table.insert({}, -2^24, 1)", kTime},
    {"InsertOutOfRange", "table.insert({}, -2^31, 1)", "out of bounds"},
    {"Unpack", "unpack({}, 0, 2^31 - 1)", "too many results"},
    {"DeepPattern", "('a'):rep(3e5):match(('a?'):rep(3e5))", "too complex"},
    {"DeepShortPattern", "('a'):rep(1e4):match(('a?'):rep(1e4))", "too complex"},
    {"LargeRep", "string.rep('ab', 2^30)", "too large"},
    {"Recursion", "local function f() return 1 + f() end f()", "stack overflow"},
    {"RecursionThroughC", "local function f() string.gsub('a', '.', f) end f()", "stack overflow"},
    {"RecursionThroughCoroutines", "local function f() coroutine.wrap(f)() end f()", "stack overflow"},
    {"RecursionThroughTheApp", "local function f() pcall(call, f) pcall(call, f) end f()",
     "nested too deeply"},
    {"DoublingText", "local s = 'x' while true do pcall(function() s = s .. s end) end", kMemory},
    {"ManyTables", "local t while true do t = {t} end", kMemory},
    {"Expansion", "local s = ('x'):rep(1e5) s:gsub('.', s)", kMemory},
    {"MemoryThroughTheApp", "json.decode('[' .. ('[],'):rep(3e6) .. '[]]')", kMemory},
};

struct Limits : LuaFixture, testing::WithParamInterface<Hostile> {};

TEST_P(Limits, EndTheScriptAndLetTheNextOneRun) {
    const bool waitsForTheClock = std::string_view(GetParam().error).ends_with(kTime);
    // Scripts meant to run out of time get a short limit to keep the test quick. The others get a
    // minute, so that the clock does not end them before the error they are meant to cause, and 32
    // MiB of memory.
    lua.setLimits(waitsForTheClock ? RunLimits{.time = std::chrono::milliseconds(100)}
                                   : RunLimits{.time = std::chrono::minutes(1), .memory = 32 << 20});
    // Leads from Lua into C++ and back into Lua. RecursionThroughTheApp needs it, so it must be
    // set before the run.
    environment.set("call", lua.function([](const Args& args) { args[0].call(); }));

    EXPECT_THAT(run(GetParam().code).error.value_or("no error"), HasSubstr(GetParam().error));

    lua.setLimits({});
    // The same state has to be usable again, with room for a text of a million characters.
    EXPECT_EQ(evaluate("return #('x'):rep(1e6)"), 1e6);
    EXPECT_FALSE(lua.running());
}

INSTANTIATE_TEST_SUITE_P(, Limits, testing::ValuesIn(kHostileScripts),
                         [](const auto& hostile) { return hostile.param.name; });

/// A function of the library that walks a script's data in C, with the costliest call that fits the
/// memory limit below.
struct LongWalk {
    const char* name;
    // Runs before the timed part. Its variables are global because the call is compiled as a chunk
    // of its own and could not see locals.
    const char* data;
    const char* call;
};

// The sizes stay close below 64 MiB, which is 67,108,864 bytes. Some count the result and not the
// input: 1.5e7 zero characters quoted as \000 take 6e7 bytes, 1e5 separators of 500 characters
// take 5e7, and 8e6 plus signs written as <plus> take 4.8e7.
constexpr LongWalk kLongWalks[] = {
    {"Concat", "t = {} for i = 1, 5e5 do t[i] = ('x'):rep(100) end", "table.concat(t)"},
    {"ConcatSeparator", "t, sep = {}, ('-'):rep(500) for i = 1, 1e5 do t[i] = i end", "table.concat(t, sep)"},
    {"Upper", "s = ('x'):rep(6e7)", "s:upper()"},
    {"Lower", "s = ('X'):rep(6e7)", "s:lower()"},
    {"Reverse", "s = ('x'):rep(6e7)", "s:reverse()"},
    {"Rep", "", "('x'):rep(6e7)"},
    {"Format", "s = ('x'):rep(6e7)", "s:format()"},
    {"FormatQuoted", "s = ('\\0'):rep(1.5e7)", "string.format('%q', s)"},
    {"FormatPercents", "s = ('%%'):rep(3e7)", "s:format()"},
    {"GsubTail", "s = ('x'):rep(6e7)", "s:gsub('^x', '')"},
    {"GsubEach", "s = ('x'):rep(6e6)", "s:gsub('.', '%0%0')"},
    {"Find", "s = ('x'):rep(6e7)", "s:find('y+')"},
    {"Split", "s = (','):rep(6e6)", "s:split(',')"},
    {"Utf8Upper", "s = ('я'):rep(2e7)", "utf8.upper(s)"},
    {"Utf8Lower", "s = ('Я'):rep(2e7)", "utf8.lower(s)"},
    {"Utf8Reverse", "s = ('я'):rep(3e7)", "utf8.reverse(s)"},
    {"Utf8Length", "s = ('я'):rep(3e7)", "utf8.len(s)"},
    {"Utf8Sub", "s = ('я'):rep(3e7)", "utf8.sub(s, 2, -2)"},
    {"Utf8Find", "s = ('я'):rep(3e7)", "utf8.find(s, 'ё+')"},
    {"Date", "f = ('%c'):rep(2e6)", "os.date(f)"},
    {"JsonEncode", "t = {} for i = 1, 2e5 do t[i] = ('x'):rep(200) end", "json.encode(t)"},
    {"JsonEncodeTags", "s = ('+'):rep(8e6)", "json.encode2({s, json.encode(s)})"},
    {"JsonDecode", "s = '[' .. ('1,'):rep(1e7) .. '1]'", "json.decode(s)"},
    {"Sort", "t = {} for i = 1, 3e5 do t[i] = -i end", "table.sort(t)"},
    {"Copy", "t, s = {}, {} for i = 1, 2e6 do t[i] = s end", "table.copy2(t)"},
    {"Count", "t = {} for i = 1, 8e6 do t[i] = i end", "table.count(t)"},
    {"Tostring", "s = ('x'):rep(6e7)", "tostring(s)"},
};

using CpuTime = std::chrono::nanoseconds;

/// The time that this thread has spent working. A busy machine cannot lengthen it, as it does the
/// clock's time.
CpuTime cpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The two parts add up in nanoseconds: 1 s and 500,000,000 ns give 1,500,000,000.
    return std::chrono::seconds(now.tv_sec) + CpuTime(now.tv_nsec);
}

struct LongWalks : LuaFixture, testing::WithParamInterface<LongWalk> {};

TEST_P(LongWalks, EndNearTheTimeLimit) {
    constexpr auto kLimit = std::chrono::milliseconds(50);
    lua.setLimits({.time = std::chrono::minutes(1)});
    // Building the data can take longer than the limit under test, so it gets a minute. Without
    // the data the call would measure nothing, hence the assertion.
    ASSERT_EQ(run(GetParam().data).error, std::nullopt);
    lua.setLimits({.time = kLimit, .memory = 64 << 20});

    const CpuTime start = cpuTime();
    const CallResult result = run(GetParam().call);
    // The call may finish or be stopped; either way it has 4 * 50 = 200 ms. The error is shown for
    // information and is not compared.
    EXPECT_LT(cpuTime() - start, 4 * kLimit) << result.error.value_or("no error");

    lua.setLimits({});
    EXPECT_EQ(evaluate("return #('x'):rep(1e6)"), 1e6);
}

INSTANTIATE_TEST_SUITE_P(, LongWalks, testing::ValuesIn(kLongWalks),
                         [](const auto& walk) { return walk.param.name; });

TEST_F(Library, MemoryCannotBeHoardedOverManyRuns) {
    // The first limit is for a single run, the second for what the state holds across runs.
    lua.setLimits({.memory = 4 << 20, .heap = 16 << 20});
    evaluate("hoard = {}");
    int runs = 0;
    while (runs < 100 && run("hoard[#hoard + 1] = ('x'):rep(1e6 + #hoard)").ok()) ++runs;
    // More than 4 runs show that the 4 MiB start afresh with each run. The heap's 16,777,216 bytes
    // hold at most 16 texts of a million, so the 17th run must fail.
    EXPECT_GT(runs, 4);
    EXPECT_LT(runs, 17);
}

}  // namespace
}  // namespace moon::test

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each target takes any bytes, and reports a wrong result as a test does. The fuzzer and the replay
// test share them.
namespace moon::test {

/// A JSON text in either form. What can be read must survive being written and read again.
void fuzzJson(std::string_view input);

/// A pattern on the first line, then the text. The interpreter's stock matcher is the oracle.
void fuzzPattern(std::string_view input);

// The inputs of these are a line of `Visitor` choices, then JSON.

/// A book file. The first choice says in which edition and mode it is opened.
void fuzzBook(std::string_view input);

/// A record of the server's answers by operation. The first choice says what the app asks for.
void fuzzServer(std::string_view input);

/// A list of commands, each a list of words and arguments, that an author types into the answers of a page.
void fuzzCommand(std::string_view input);

struct FuzzTarget {
    /// Also the folder of its inputs.
    std::string_view name;
    void (*run)(std::string_view input);
    /// Files and folders of src/ whose string literals the `Mutator` uses as keys and texts. Without
    /// any, the input is mutated as plain bytes.
    std::vector<std::string_view> vocabulary;
};

inline std::vector<FuzzTarget> fuzzTargets() {
    return {
        {"json", fuzzJson},
        {"pattern", fuzzPattern},
        {"book", fuzzBook, {"engine/fields.h", "engine/system_variables.h", "engine/sandbox"}},
        {"server", fuzzServer, {"online/server/catalogue_data.cpp", "online", "engine/fields.h"}},
        {"command", fuzzCommand, {"authoring/commands/language.cpp", "authoring/commands"}},
    };
}

/// The first line, and all that follows it.
inline std::pair<std::string_view, std::string_view> splitFirstLine(std::string_view input) {
    const auto end = input.find('\n');
    if (end == input.npos) return {input, {}};
    return {input.substr(0, end), input.substr(end + 1)};
}

}  // namespace moon::test

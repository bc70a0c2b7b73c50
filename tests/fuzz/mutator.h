#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "script/lua.h"

namespace moon::test {

/// Changes an input that is a line of choices and then JSON. A run of the whole app is slow, so the JSON
/// stays well formed and gets many changes at once: known keys with values of every type.
class Mutator {
public:
    /// The words are the string literals of these files and folders of src/.
    explicit Mutator(const std::vector<std::string_view>& sources);

    std::string mutate(std::string_view input, unsigned seed);

private:
    void changeChoices(std::string& choices);
    void change(const Table& table, const std::vector<Table>& all);
    Value anyValue(int depth = 0);
    Value anyScalar();
    std::string anyWord();
    bool oneIn(int count) { return dice_.between(1, count) == 1; }

    const auto& anyOf(const auto& list) { return list[dice_.between<std::size_t>(0, std::size(list) - 1)]; }

    /// By source, so that a large one does not crowd out the others.
    std::vector<std::vector<std::string>> words_;
    Random dice_;
    Lua lua_;
};

}  // namespace moon::test

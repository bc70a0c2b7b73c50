/*
 * Makes a new input from an old one and a seed. The line of choices is edited as characters, while
 * the JSON below it is decoded into Lua tables, changed in place and encoded again. `mutate`
 * gathers the root and the tables nested in it, and `change` inserts or replaces an entry in one
 * of them. New values come from fixed numbers and texts and from the words that the constructor
 * collected out of the sources. The draws go through `dice_`, which `mutate` seeds first, except
 * those that LLVMFuzzerMutate makes itself.
 */
#include "fuzz/mutator.h"

#include <cstdint>
#include <filesystem>
#include <set>

#include "bundle/files.h"
#include "fuzz/targets/targets.h"
#include "fuzz/targets/visitor.h"
#include "literals/string_literals.h"
#include "script/json.h"
#include "script/tables.h"
#include "support/project_paths.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace moon::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMostChanges = 24;
constexpr std::size_t kLongestWord = 32;
// Letters from a to h stand here twice, so each is drawn twice as often as a later letter or a
// sign: 2 times in 35 against 1. The signs are those of `kGestures` in visitor.cpp.
constexpr std::string_view kChoices = "abcdefghijklmnopqrstabcdefgh.<[]_@!";

// A repeated number is drawn more often. The large ones lie on the edges of 32-bit integers and
// beyond, and 1e19 does not fit 64 bits either.
constexpr double kNumbers[] = {0,          1,           1,          2,    2,     3,      4,
                               -1,         -2,          0.5,        255,  501,   7001,   1e6,
                               2147483647, -2147483648, 4294967296, 1e19, 1e308, -1e308, 1e-9};

// Variables, numbers as texts, links, and what has a meaning in patterns, markup or file names.
constexpr std::string_view kTexts[] = {"",
                                       " ",
                                       "\n",
                                       "gold",
                                       "gold",
                                       "global gold",
                                       "2",
                                       "-1",
                                       "nan",
                                       "inf",
                                       "-inf",
                                       "0x7fffffff",
                                       "%",
                                       "%1[(",
                                       "<s>&",
                                       "../x",
                                       "\xff\xd0",
                                       "ёжик",
                                       "empty",
                                       "nil",
                                       "no",
                                       "ok",
                                       "yes",
                                       FuzzedApp::kPicture,
                                       FuzzedApp::kSound,
                                       "http://example.com/missing.jpg"};

// The set drops duplicates, so a word that the source repeats is no likelier than another.
std::vector<std::string> wordsOf(const fs::path& source) {
    std::set<std::string> words;
    const auto read = [&](const fs::path& file) {
        for (const auto& literal : findStringLiterals(bundle::readFile(file))) {
            if (literal.text.size() <= kLongestWord && !literal.text.ends_with(".h"))
                words.insert(literal.text);
        }
    };
    if (!fs::is_directory(source)) {
        read(source);
    } else {
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (entry.is_regular_file()) read(entry);
        }
    }
    // Also keeps the list from being empty, which `anyOf` could not draw from.
    words.insert("id");
    return {words.begin(), words.end()};
}

// Lists a table before those inside it. The handles share the tables of the root, so a change made
// through one shows when the root is encoded.
void collectTables(const Value& value, std::vector<Table>& tables) {
    if (!value.isTable()) return;
    tables.push_back(value.asTable());
    for (const auto& [key, entry] : value.asTable().entries()) collectTables(entry, tables);
}

std::string withBytesMutated(std::string text) {
    constexpr std::size_t kRoom = 16;
    const std::size_t size = text.size();
    // The mutator may lengthen the text by up to 16 bytes in this room. The second resize cuts it
    // to the size that came back.
    text.resize(size + kRoom);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
    return text;
}

}  // namespace

Mutator::Mutator(const std::vector<std::string_view>& sources) {
    for (const std::string_view source : sources) words_.push_back(wordsOf(sourceDir() / "src" / source));
}

std::string Mutator::mutate(std::string_view input, unsigned seed) {
    dice_.seed(seed);
    const auto [firstLine, text] = splitFirstLine(input);
    std::string choices(firstLine);
    changeChoices(choices);

    const Value decoded = json::decode(lua_, text);
    // Text that does not decode to a table starts over from an empty one, so `tables` holds at
    // least the root.
    const Value root = decoded.isTable() ? decoded : Value(lua_.newTable());
    std::vector<Table> tables;
    collectTables(root, tables);
    // The list is not refreshed between changes. A table added by one change is not picked by the
    // next, and one that was cut off may still be picked, to no effect.
    for (int left = dice_.between(0, kMostChanges); left > 0; --left) change(anyOf(tables), tables);
    return choices + '\n' + json::encode(root);
}

void Mutator::changeChoices(std::string& choices) {
    // Goes on two times in three, which makes two edits on average and none in a third of the
    // calls.
    while (!oneIn(3)) {
        const auto place = dice_.between<std::size_t>(0, choices.size());
        // Covers insertion, removal and replacement at once. In "abc", place 1 with one character
        // taken and two dots put in gives "a..c". The place may be the very end, where nothing is
        // left to take.
        choices.replace(place, dice_.between<std::size_t>(0, 2), dice_.between<std::size_t>(0, 2),
                        anyOf(kChoices));
    }
}

void Mutator::change(const Table& table, const std::vector<Table>& all) {
    const std::vector<TableEntry> entries = table.entries();
    if (entries.empty() || oneIn(2)) {
        // An empty table has no shape yet, so it may become a list or a record.
        const bool isList = entries.empty() ? oneIn(2) : table.size() > 0;
        if (!isList) return table.set(anyWord(), anyValue());
        // A list of pages, answers or books mostly gets more of the same.
        const bool ofTables = !entries.empty() && entries.front().value.isTable();
        const Value added = ofTables && oneIn(2) ? table::copy2(anyOf(entries).value) : anyValue();
        // With 3 entries the position is from 1 to 5: 4 appends, and 5 lies one beyond that.
        return table.insert(dice_.between(1, table.size() + 2), added);
    }

    const auto& [key, value] = anyOf(entries);
    // Replacing a whole branch too often would leave the others nothing to change.
    if (value.isTable() && !oneIn(4)) return;
    if (value.isText() && oneIn(3)) return table.set(key, withBytesMutated(value.textForm()));
    // It has to be a copy. `all` includes the tables around this one, and one of them put here
    // itself would form a cycle that JSON cannot express.
    if (oneIn(20)) return table.set(key, table::copy2(anyOf(all)));
    // One time in ten the entry is set to nil, which removes it.
    table.set(key, oneIn(10) ? Value() : anyValue());
}

// Half of the values at depth 0 are tables, and one in eight at depths 1 and 2. Depth 3 gives only
// scalars, so the recursion ends.
Value Mutator::anyValue(int depth) {
    if (depth > 2 || !oneIn(depth == 0 ? 2 : 8)) return anyScalar();
    const Table table = lua_.newTable();
    const bool isRecord = oneIn(6);
    // Gives half of the lists the shape of a command: a word, then its arguments.
    if (!isRecord && oneIn(2)) table.append(anyWord());
    for (int left = dice_.between(0, 4); left > 0; --left) {
        table.set(isRecord ? Value(anyWord()) : Value(table.size() + 1), anyValue(depth + 1));
    }
    return table;
}

Value Mutator::anyScalar() {
    constexpr std::size_t kLongText = 3000;
    if (oneIn(100)) return std::string(kLongText, anyOf("w \n"));
    if (oneIn(6)) return !oneIn(4);
    if (oneIn(2)) return anyOf(kNumbers);
    return oneIn(3) ? Value(anyWord()) : Value(anyOf(kTexts));
}

// Needs at least one source. A target without a vocabulary does not get here, as
// LLVMFuzzerCustomMutator mutates its input as bytes.
std::string Mutator::anyWord() {
    // Half of the words come from the first source alone.
    const std::string& word = anyOf(oneIn(2) ? words_.front() : anyOf(words_));
    return oneIn(8) ? "global " + word : word;
}

}  // namespace moon::test

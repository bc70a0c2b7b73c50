/*
 * Compiles small books from their text source and reads back what lands in the bundle. The fixture
 * writes the source into a temporary folder, together with one picture and one sound recipe to
 * link to, and runs buildBooks on it. One test compares the Russian and English results field by
 * field, the other gives the compiler one mistake at a time and expects a BuildError that names
 * it.
 */
#include <gmock/gmock.h>

#include "bundle/books/books.h"
#include "bundle/files.h"
#include "script/json.h"
#include "script/lua.h"
#include "support/temp_dir.h"

namespace moon::bundle {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class BookBuild : public testing::Test {
protected:
    BookBuild() {
        // The picture is linked to as sea.jpg, without the .svg. The recipe may be empty, since
        // building the books only needs it to exist.
        writeFile(folders.content / "books/7/pictures/sea.jpg.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"></svg>)");
        writeFile(folders.content / "sounds/bell.txt", "");
    }

    void build(const std::string& pages) {
        writeFile(folders.content / "books/7/book.txt", "title Море\ngenre mini\n" + pages);
        buildBooks(folders);
    }

    // Lists count from 1 here, as in Lua, so [1] is the first page.
    Value firstPage(const std::string& file) { return json::decode(lua, readFile(folders.bundle / file))[1]; }

    test::TempDir dir;
    Folders folders{.content = dir.path() / "content", .bundle = dir.path() / "bundle"};
    Lua lua;
};

TEST_F(BookBuild, MakesBothLanguagesFromOneSourceAndShipsWhatTheyLinkTo) {
    // Spaces before a line do not matter, but those after a "| " do: the body of lua_do keeps its
    // indent of two. The \n inside a paragraph is a backslash and a letter here, which the
    // compiler turns into a line break.
    build(R"(== shore
             picture sea.jpg stretch
             ru: Раз
             en: One & a half
             ru: Два\nТри
             en: Two\nThree
             -- merge
               ru: Ещё
               en: More
             -> boat
               ru: Плыть
               en: Sail
               need [-@boat]
               initSounds ["{{звон|ding}}", "~bell.wav"]
               lua_do
               | function lua_do()
               |   x = x + 1
               | end
             == boat
             ru: Лодка
             en: A boat
             -- isBack)");

    EXPECT_EQ(firstPage("vault/story7")["text"].textForm(), "Раз\n\nДва\nТри");
    const Value page = firstPage("vault/story7_en");
    EXPECT_EQ(page["text"].textForm(), "One & a half\n\nTwo\nThree");
    const Value answers = page["answers"];
    // The picture line becomes an answer of its own, ahead of the written ones, with its option
    // "stretch" as the text.
    EXPECT_EQ(answers[1]["url"].textForm(), "https://content.moon-scrolls.example/books/7/sea.jpg");
    EXPECT_EQ(answers[1]["text"].textForm(), "stretch");
    // A merged answer starts with a blank line, and its id is that of its own page.
    EXPECT_EQ(answers[2]["text"].textForm(), "\n\nMore");
    EXPECT_EQ(answers[2]["id"].textForm(), "1");
    // Page names turn into numbers by their order: shore is 1 and boat is 2, so -@boat becomes -2.
    EXPECT_EQ(answers[3]["id"].textForm(), "2");
    EXPECT_EQ(answers[3]["need"][1].textForm(), "-2");
    // Of the two halves in {{звон|ding}}, the English book takes the second.
    EXPECT_EQ(answers[3]["initSounds"][1].textForm(), "ding");
    EXPECT_EQ(answers[3]["lua_do"].textForm(), "function lua_do()\n  x = x + 1\nend");
    // A listed name is the link without its colon and slashes, plus .txt. Both languages link to
    // the same files, yet each stands here once.
    EXPECT_EQ(readFile(folders.bundle / "vault/contentList"),
              "httpscontent.moon-scrolls.examplebooks7sea.jpg.txt\n"
              "httpscontent.moon-scrolls.examplesoundsbell.wav.txt\n");
}

TEST_F(BookBuild, StopsAtTheLineThatWouldBreakTheBook) {
    const std::pair<const char*, const char*> cases[] = {
        {"-> boat\nru: Да\nen: Yes", "line 6: no page is named boat"},
        {"-- need [@boat]", "line 6: no page is named boat"},
        {"-> shore", "line 6: the choice has no caption"},
        {"-> shore\nru: Да", "line 7: a paragraph has no English"},
        {"-- lua_do\n| message('Да')", "Russian is left untranslated"},
        {"picture sea.png", "no SVG draws the picture sea.png"},
        {R"(-- initSounds ["a", "~gong.wav"])", "no recipe makes the sound gong.wav"},
        {R"(-- var_ad ["x", 1])", "unknown answer field var_ad"},
        {R"(-- var_add ["x" 1])", "the value of var_add is not JSON"},
        {"-- need [1]\nneed [2]", "line 7: need is given twice"},
        {"blackout", "blackout stands outside an answer"},
        {"== shore", "a second page named shore"},
        {"", "line 3: a page needs a text and an answer"},
    };
    for (const auto& [lines, problem] : cases) {
        const std::string pages = std::string("== shore\nru: Берег\nen: The shore\n") + lines;
        EXPECT_THAT([&] { build(pages); }, ThrowsMessage<BuildError>(HasSubstr(problem)));
    }
}

}  // namespace
}  // namespace moon::bundle

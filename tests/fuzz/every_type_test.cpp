/*
 * Gives the engine books in which an answer field or a system variable holds a value of an
 * unexpected kind, and checks that the title page still shows. The names are taken from the string
 * literals in the engine's headers, so a new one is covered without a change here. Each value
 * makes its own test with its own app, and every book gets a new id so that it meets nothing saved
 * by an earlier one.
 */
#include <gtest/gtest.h>

#include "bundle/files.h"
#include "core/storage.h"
#include "core/ui/dialogs.h"
#include "fuzz/targets/visitor.h"
#include "literals/string_literals.h"
#include "support/project_paths.h"

// What the book fuzzer meets only by chance: each answer field and system variable with each kind of value.
namespace moon::test {
namespace {

// Pasted as they stand into the text of a book, so each has to be valid JSON by itself.
constexpr std::string_view kValues[] = {
    "true",
    "-1e308",
    R"("nan")",
    "[]",
    R"([[true], {"id": []}, false])",
    "[1e308, -1e308, 0.5]",
    R"(["gold", "nan", "inf"])",
    R"(["gold", 1e308, 1e308])",
};

std::vector<std::string> namesIn(std::string_view header) {
    std::vector<std::string> names;
    for (auto& literal : findStringLiterals(bundle::readFile(sourceDir() / "src/engine" / header))) {
        names.push_back(std::move(literal.text));
    }
    return names;
}

/// The title page and page 2 each have an answer with these fields.
std::string bookWith(const std::string& fields) {
    // Shared by both answers, which lead from page 1 to 2 and back, so each tap meets the fields
    // on another page.
    const std::string rest = R"(, "text": "Проба", )" + fields + "}]}";
    return R"([{"id": 1, "text": "Начало", "answers": [{"id": 2)" + rest +
           R"(, {"id": 2, "text": "Середина", "answers": [{"id": 1)" + rest + "]";
}

class EveryType : public testing::TestWithParam<std::string_view> {
protected:
    void closeDialogs() {
        while (app.alert()) app.dismissAlert();
        // Closing one dialog may bring up the next, hence the wait after each.
        for (; app.m().dialogs.activeMessage(); app.wait(1s)) app.m().dialogs.removeMessage();
    }

    void read(const std::string& book) {
        // Also for a crash, which no trace would outlive.
        std::clog << book << '\n';
        app.openAsReader(book, ++lastBook);
        for (int taps = 0; taps < 2; ++taps) {
            closeDialogs();
            paintSmall(app);
            tapIfInReach(app, app.findText("Проба"));
        }
        closeDialogs();
    }

    const std::string value{GetParam()};
    FuzzedApp app{library()};
    BookId lastBook = 7000;
};

TEST_P(EveryType, InEveryAnswerField) {
    std::string all;
    for (const std::string& field : namesIn("fields.h")) {
        const std::string member = '"' + field + "\": " + value;
        read(bookWith(member));
        // Closes this answer and opens another, so all the fields end up in one book with an
        // answer each. The "instant" member added after the loop completes the last one.
        all += member + R"(}, {"id": 2, "text": "Проба", )";
    }
    app.openAsAuthor(bookWith(all + R"("instant": true)"), ++lastBook);
    paintSmall(app);
    EXPECT_TRUE(app.shows("Начало")) << app.describeScreen();
}

TEST_P(EveryType, InEverySystemVariable) {
    for (const std::string& name : namesIn("system_variables.h")) {
        // Stored before the book is opened, under the id that read() is about to take: with
        // lastBook at 7000 that is 7001.
        app.m().storage.saveData(storyNameOf(lastBook + 1) + "globalVars",
                                 "{\"" + name + "\": " + value + "}");
        read(bookWith(R"("instant": false)"));
        EXPECT_TRUE(app.shows("Начало")) << name << ' ' << app.describeScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(OfValue, EveryType, testing::ValuesIn(kValues));

}  // namespace
}  // namespace moon::test

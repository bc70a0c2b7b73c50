/*
 * Builds small books as JSON, opens them in a test app and reads back what was drawn. AppOnPage
 * reaches page 2 through the book's own answer, and the helpers after it work on the page then on
 * show.
 */
#include "answer_books.h"

#include "presentation/answers/answer_list.h"

namespace moon::test {

std::string bookWith(std::string_view answers, std::string_view more) {
    // Both arguments go in as raw JSON, so the caller writes the commas between its own items.
    // Only the comma before more is added here, and only when more has content.
    return R"([{"id": 1, "text": "Начало", "answers": [{"id": 2, "text": "Вперёд"}]},
               {"id": 2, "text": "Вторая страница", "answers": [)" +
           std::string(answers) + R"(]},
               {"id": 3, "text": "Третья страница", "answers": [{"id": 2, "text": "Вернуться"}]})" +
           (more.empty() ? "" : ",") + std::string(more) + "]";
}

AppOnPage::AppOnPage(std::string_view answers, std::string_view more)
    : TestApp(singleBook(bookWith(answers, more))) {
    tap("Вперёд");
}

Texts captions(const TestApp& app) {
    // The buttons are held on the Lua side, so their captions are gathered there and come back as
    // a table.
    const Value drawn = app.m().sandbox.runDeployLua(R"(function list()
        local texts = {}
        for i, button in ipairs(answers_objects) do texts[i] = button.text.text end
        return texts
    end)",
                                                     "list");
    Texts texts;
    for (const Value& text : drawn.asTable()) {
        if (!text.view().starts_with(kSpacerText)) texts.push_back(text.textForm());
    }
    return texts;
}

Rect plateOf(const TestApp& app, std::string_view caption) {
    const Text text = app.findText(caption);
    Rect plate;
    // Siblings come in drawing order, so the last Rect before the text is the one right under it.
    // With none, the handle stays empty.
    for (const Node& node : text.parent().children()) {
        if (node == text) break;
        if (node.kind() == NodeKind::Rect) plate = node.as<Rect>();
    }
    return plate;
}

void redraw(TestApp& app, ShowPageOptions options) {
    // Replaces any id or arrival the caller set; the other options are passed on.
    options.id = app.m().book.currentPage;
    options.zr_transition = Arrival::Instant;
    app.m().pipeline.showPageNew(AskedBy::Reader, options);
    app.wait(600ms);
}

std::string shippedFile(const TestApp& app, std::string_view name) {
    return app.m().storage.loadDataFromResource(name).value();
}

}  // namespace moon::test

/*
 * Runs the app against a local server whose answers are the fuzzed JSON. The first choice picks
 * one of `kOpenings`, which makes the app ask for something, and the visitor then spends the
 * others on whatever appears. Each request is answered by `respond` with the entry named after the
 * last part of its path. The Lua state, the server and the app are created in this order because
 * each uses the one before, and they are destroyed in reverse.
 */
#include <filesystem>

#include "core/account.h"
#include "fuzz/targets/targets.h"
#include "fuzz/targets/visitor.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/server/outside_services.h"
#include "online/server/server_client.h"
#include "script/json.h"
#include "script/lua.h"
#include "shell/main_menu.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

constexpr BookId kBook = 7001;

// Accepts any arguments, so it fits callbacks of different signatures.
constexpr auto ignore = [](auto&&...) {};

// Saved inputs refer to these by position, so a new entry in the middle changes what they open.
// With 19 entries "a" is the first, "s" the last, and "t" the first again.
constexpr void (*kOpenings[])(Main&) = {
    [](Main& m) { m.mainMenu.readOnlineBooksFunc(); },
    [](Main& m) { m.mainMenu.editBooksFunc(); },
    [](Main& m) { m.launcher.loadExactQuestWithoutInfo(kBook); },
    [](Main& m) { m.launcher.loadOtherBooksFromAuthorOfThisOne(kBook); },
    [](Main& m) { m.mainMenu.readGenresBooksFunc(); },
    [](Main& m) { m.mainMenu.logInFunc(); },
    // The operations that no screen leads to in a few taps. Sent together, one would overtake another.
    [](Main& m) { m.server.books.getDefaultBook(ignore); },
    [](Main& m) { m.server.books.isAuthor(kBook, ignore); },
    [](Main& m) { m.server.books.getLen(kBook); },
    [](Main& m) { m.server.lists.loadBestBooksJson(); },
    [](Main& m) {
        m.server.readers.createNewComment({.book = kBook, .options = m.lua.newTable(), .text = "Отзыв"});
    },
    [](Main& m) { m.server.readers.tryAddViews(kBook, 1); },
    [](Main& m) { m.server.readers.getStoryViews(kBook); },
    [](Main& m) { m.server.readers.loadCommentsAnswers(ignore); },
    [](Main& m) { m.server.scripts.loadLua(m.settings.serverAddress + "module", ignore); },
    [](Main& m) { m.server.scripts.loadEmptyLocaleString("en", ignore); },
    [](Main& m) { m.server.scripts.saveLocaleString("en", "1", "text", ignore); },
    [](Main& m) { m.outside.luaCheck("return 1", ignore); },
    [](Main& m) { m.outside.translator.translateViaYandex("текст", ignore, "en"); },
};

/// A text is sent as it is, a number is a status, and an operation without an answer is not found.
Response respond(const Value& answer) {
    if (answer.isNil()) return Response::notFound();
    // A value that is no integer gives an empty optional, which compares below 200 and fails the
    // test. 404 becomes a status, while 700 goes on to the lines below.
    if (const auto status = answer.asInt(); status >= 200 && status < 600) return {.status = *status};
    if (answer.isText()) return {.body = answer.textForm()};
    if (!answer["json"].isTable()) return {.body = json::encode(answer)};

    // A book with its information: plain JSON around the escaped text of the pages.
    answer.asTable().set("json", json::encode(answer["json"]));
    // The replaced field does not last beyond this response, as the route decodes the answers anew
    // for each request.
    return {.body = json::encode2(answer)};
}

// Leads these addresses to the test server too. Their paths let the input answer them under the
// keys ping, translate and run.
AppSetup talkingTo(const TestServer& server) {
    AppSetup setup = library();
    setup.settings.serverAddress = server.url();
    setup.settings.probeAddresses.fill(server.url("/ping"));
    setup.settings.translationAddress = server.url("/translate");
    setup.settings.codeRunnerAddress = server.url("/run");
    return setup;
}

}  // namespace

void fuzzServer(std::string_view input) {
    const auto [choices, answers] = splitFirstLine(input);
    Lua lua;
    TestServer server({.recordsRequests = false});
    server.route("/", [&lua, answers = answers](const Request& request) {
        // A path such as /api/list.php looks up "list", without folder or extension.
        return respond(json::decode(lua, answers)[std::filesystem::path(request.path).stem().string()]);
    });

    FuzzedApp app(talkingTo(server));
    app.m().account.email = "author@example.com";
    app.m().account.pass = "secret";

    Visitor visitor(choices);
    kOpenings[visitor.choose(std::size(kOpenings))](app.m());
    // Leaves time for the opening's answers to arrive before the visitor starts tapping.
    app.wait(3s);
    visitor.visit(app);
}

}  // namespace moon::test

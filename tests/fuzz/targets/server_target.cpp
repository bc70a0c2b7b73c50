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

constexpr auto ignore = [](auto&&...) {};

/// The operations that no single screen leads to in a few taps.
void askForTheRest(Main& m) {
    ServerClient& server = m.server;
    server.books.getDefaultBook(ignore);
    server.books.isAuthor(kBook, ignore);
    server.readers.getStoryViews(kBook);
    server.readers.loadCommentsAnswers(ignore);
    server.scripts.loadLua(m.settings.serverAddress + "module", ignore);
    m.outside.luaCheck("return 1", ignore);
    m.outside.translator.translateViaYandex("текст", ignore, "en");
}

constexpr void (*kOpenings[])(Main&) = {
    [](Main& m) { m.mainMenu.readOnlineBooksFunc(); },
    [](Main& m) { m.mainMenu.editBooksFunc(); },
    [](Main& m) { m.launcher.loadExactQuestWithoutInfo(kBook); },
    [](Main& m) { m.launcher.loadOtherBooksFromAuthorOfThisOne(kBook); },
    [](Main& m) { m.mainMenu.readGenresBooksFunc(); },
    [](Main& m) { m.mainMenu.logInFunc(); },
    askForTheRest,
};

/// A text is sent as it is, a number is a status, and an operation without an answer is not found.
Response respond(const Value& answer) {
    if (answer.isNil()) return Response::notFound();
    if (const auto status = answer.asInt(); status >= 200 && status < 600) return {.status = *status};
    if (answer.isText()) return {.body = answer.textForm()};
    if (!answer["json"].isTable()) return {.body = json::encode(answer)};

    // A book with its information: plain JSON around the escaped text of the pages.
    answer.asTable().set("json", json::encode(answer["json"]));
    return {.body = json::encode2(answer)};
}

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
        return respond(json::decode(lua, answers)[std::filesystem::path(request.path).stem().string()]);
    });

    FuzzedApp app(talkingTo(server));
    app.m().account.email = "author@example.com";
    app.m().account.pass = "secret";

    Visitor visitor(choices);
    kOpenings[visitor.choose(std::size(kOpenings))](app.m());
    app.wait(3s);
    visitor.visit(app);
}

}  // namespace moon::test

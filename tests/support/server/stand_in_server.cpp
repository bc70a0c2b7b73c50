/*
 * Answers in one test server for the book operations, the translation service and the script
 * check, each on its own path. The constructor shelves the given books in the library and then
 * registers the routes. An operation's handler decodes the form in the request, works on that
 * shared library and saves it before the answer goes out. The settings method points a client at
 * these same routes, so both sides take their paths from the constants below.
 */
#include "support/server/stand_in_server.h"

#include "script/lua.h"
#include "script/text.h"
#include "support/server/operations.h"
#include "support/server/wire.h"

namespace moon::test {
namespace {

using namespace stand_in;

/// The live server, and the copy that the development simulator talks to.
constexpr const char* kBases[] = {"/international_story/", "/copy_international_story/"};
constexpr const char* kTranslationPath = "/api/v1.5/tr/translate";
constexpr const char* kCodeRunnerPath = "/rundotnet/api";

/// Marks the text with its language in place of translating it.
Response translate(const Request& request) {
    // The expected key is that of a default Settings, so a client that carries another key gets
    // the 401.
    if (request.field("key") != Settings().translationKey) {
        return {.status = 401, .body = R"(<Error code="401" message="API key is invalid"/>)"};
    }
    // The text goes into XML, where a raw "<" would break the answer: with lang "en", "a < b"
    // comes back as "[en] a &lt; b".
    const QString text = toQt("[" + request.field("lang") + "] " + request.field("text")).toHtmlEscaped();
    return {.body = R"(<?xml version="1.0" encoding="utf-8"?><Translation code="200"><text>)" +
                    text.toStdString() + "</text></Translation>"};
}

/// Compiles the script and never runs it.
Response checkCode(const Request& request) {
    if (request.field("ApiKey") != Settings().codeRunnerKey)
        return {.status = 401, .body = "Invalid API key"};
    Lua lua;
    const std::string code = krumoReplace(request.field("Program"), "/+", "+").text;
    const auto error = lua.compile(code, "source", lua.newTable()).error;
    // Errors is null when the script compiles, and otherwise holds the compiler's message.
    return {.body = plainJson(QJsonObject{{"Errors", error ? QJsonValue(toQt(*error)) : QJsonValue()}})};
}

}  // namespace

StandInOptions StandInOptions::withBooksOf(const std::filesystem::path& buildDir) {
    return {.bookFolders = {buildDir / "bundle/vault", buildDir / "stand-in-books"}};
}

StandInServer::StandInServer(const StandInOptions& options)
    : TestServer(options.http), library(options.dataDir) {
    for (const auto& folder : options.bookFolders) library.shelve(folder);
    for (const std::string base : kBases) routeOperations(base);
    route(kTranslationPath, translate);
    route(kCodeRunnerPath, checkCode);
    // An empty path joined with "content" would be a relative path and serve from the working
    // directory, so the folder routes are left out.
    if (options.dataDir.empty()) return;
    routeFolder("/helpModules/", options.dataDir / "helpModules");
    routeFolder("/content/", options.dataDir / "content");
}

Settings StandInServer::settings(Settings settings) const {
    settings.serverAddress = url("/");
    settings.probeAddresses.fill(url(std::string(kBases[0]) + "ping.html"));
    settings.translationAddress = url(kTranslationPath);
    settings.codeRunnerAddress = url(kCodeRunnerPath);
    return settings;
}

void StandInServer::routeOperations(const std::string& base) {
    serve(base + "ping.html", "ok");
    for (const auto operations : {bookOperations(), readerOperations()}) {
        for (const Operation& operation : operations) {
            // The handler keeps a reference to the operation, so the elements behind
            // bookOperations() and readerOperations() must outlive the server.
            route(base + std::string(operation.path) + ".php", [this, &operation](const Request& request) {
                std::string answer = operation.answer({library, form::decode(request.body)});
                // Saving follows each operation, even one that only reads; when it fails, the
                // prepared answer is dropped for a 500.
                return library.save() ? Response{.body = std::move(answer)} : Response{.status = 500};
            });
        }
    }
}

void StandInServer::routeFolder(const std::string& prefix, const std::filesystem::path& folder) {
    route(prefix, [prefix, files = Files({.bundle = folder})](const Request& request) {
        // With the prefix "/content/", a request for "/content/a.png" reads "a.png" in the folder.
        const auto content = files.read(Directory::Bundle, request.path.substr(prefix.size()));
        return content ? Response{.body = *content} : Response::notFound();
    });
}

}  // namespace moon::test

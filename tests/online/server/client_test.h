#pragma once

#include <gmock/gmock.h>

#include "core/core.h"
#include "engine/engine.h"
#include "online/server/server_client.h"
#include "script/json.h"
#include "shell/busy_lock.h"
#include "support/app/with_server.h"

namespace moon::test {

/// The multi-book edition at its main menu, and a server with one author and one published book.
class ClientTest : public testing::Test {
protected:
    static constexpr BookId kBook = 5001;
    static constexpr const char* kPages =
        R"([{"answers":[{"id":1,"text":"a<amp>b"}],"id":1,"text":"Начало"}])";
    /// Long enough for every retry and for the pause after the give-up.
    static constexpr Milliseconds kWholeSeries = 10'100ms;

    explicit ClientTest(AppSetup setup = library()) : app(connectedTo(server, std::move(setup))) {
        const auto author = server.library.addAccount("ann@example.org", "p&ss", "Анна").id;
        server.library.addBook(
            {.id = kBook, .name = "Маяк", .pages = kPages, .genre = "horror", .author = author});
        m.profile.userIdGen3.set("u1");
        app.setReactionTime(0ms);
    }

    void logIn() { m.account = {.email = "ann@example.org", .username = "Анна", .pass = "p&ss"}; }

    /// Lets every request under way be answered.
    void exchange() { app.wait(1ms); }

    std::size_t sent(std::string_view path) const { return server.requests(path).size(); }

    /// The title of the alert on show, which is then closed; empty when there is none.
    std::string takeAlert() {
        if (!app.alert()) return {};
        std::string title = app.alert()->title;
        app.dismissAlert();
        return title;
    }

    StandInServer server;
    TestApp app;
    Main& m = app.m();
    ServerClient& client = m.server;
};

}  // namespace moon::test

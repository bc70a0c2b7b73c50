#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "engine/engine.h"
#include "shell/busy_lock.h"
#include "shell/menus/menu_driver.h"
#include "support/app/with_server.h"

namespace moon::test {

/// Pages "Комната N." whose answer "Дальше" leads to the next one, and from the last back to page 1.
inline std::string corridor(int pages) {
    std::string book;
    for (int page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page);
        book += (page == 1 ? "[" : ",") + (R"({"id":)" + number) + R"(,"text":"Комната )" + number +
                R"(.","answers":[{"text":"Дальше","id":)" + std::to_string(page % pages + 1) + "}]}";
    }
    return book + "]";
}

/// A logged-in author whose one book, never uploaded, is known to the server.
class AuthorOnline : public testing::Test {
protected:
    static constexpr BookId kBook = 7001;
    static constexpr const char* kUpload = "try_update_book";
    static constexpr const char* kOwnList = "my_books";

    AuthorOnline() {
        const auto author = server.library.addAccount("ann@example.com", "secret", "Анна").id;
        server.library.addBook({.id = kBook,
                                .name = std::string(kTestBookName),
                                .state = stand_in::Book::kInProgress,
                                .author = author});
        m().account.email = "ann@example.com";
        m().account.pass = "secret";
    }

    Main& m() { return app.m(); }
    stand_in::Book& bookOnServer() { return *server.library.findBook(kBook); }

    [[nodiscard]] bool waitForAlert(std::string_view text) {
        return app.waitUntil([&] { return app.alert() && app.shows(text); }, 30s);
    }

    StandInServer server;
    TestApp app{connectedTo(server, library())};
};

}  // namespace moon::test

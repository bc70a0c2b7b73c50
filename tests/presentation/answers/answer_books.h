#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "engine/engine.h"
#include "support/app/test_app.h"

namespace moon::test {

using Texts = std::vector<std::string>;

/// Page 1 leads by "Вперёд" to page 2, which has these answers. Page 3 leads back to it by "Вернуться".
/// `more` holds the pages from 4 on.
std::string bookWith(std::string_view answers, std::string_view more = {});

/// The single-book edition on page 2 of such a book.
class AppOnPage : public TestApp {
public:
    explicit AppOnPage(std::string_view answers, std::string_view more = {});
};

/// The captions of the drawn buttons, in their order and without the spacers.
Texts captions(const TestApp& app);

/// The plate under the caption that contains this text.
Rect plateOf(const TestApp& app, std::string_view caption);

inline Value variable(const TestApp& app, std::string_view name) {
    return app.m().variables.get(name);
}

/// Shows the current page again, as a changed setting does, and waits for it.
void redraw(TestApp& app, ShowPageOptions options = {});

/// The content of a file of the built bundle.
std::string shippedFile(const TestApp& app, std::string_view name);

}  // namespace moon::test

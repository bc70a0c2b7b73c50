#pragma once

#include <span>
#include <string_view>

#include "platform/http.h"
#include "script/json_shape.h"

namespace moon {

/// What the server's answer to one operation must be before anything of it is stored or shown.
struct AnswerRule {
    enum class Kind {
        /// The operation takes nothing from its answer, not even whether it is an error page.
        Ignored,
        /// Any text of a page that is no error.
        Text,
        /// One of `words`.
        Words,
        /// One of `words`, or JSON of `shape` in `form`.
        Json,
    };

    Kind kind = Kind::Ignored;
    std::span<const std::string_view> words;
    /// Null for any JSON.
    const json::Shape* shape = nullptr;
    json::Form form = json::Form::Escaped;
    /// An empty body is an answer of its own, as for a book that was never saved.
    bool mayBeEmpty = false;
};

/// The rule of the server operation that the address names by its last part, "<path>.php". Null for
/// an address that names none, such as a help module's.
const AnswerRule* answerRuleOf(std::string_view url);

/// Whether the answer is of a form that its request gets back. Every answer to an address that names
/// no server operation is.
bool fitsItsRequest(const HttpRequest& request, const HttpAnswer& answer);

/// For a request whose operation ignores an answer of another form, where most count it as none.
inline void ignoreAnswer(const HttpAnswer& /*answer*/) {}

}  // namespace moon

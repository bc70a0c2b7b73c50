/*
 * Looks up a request's form fields and works out who is asking. An account is proven by email and
 * password, an installation only by its user id. The book getters build on `book`, and a null
 * result covers both a missing book and a refused one.
 */
#include "support/server/operations.h"

#include <algorithm>

#include "support/server/wire.h"

namespace moon::stand_in {

const std::string& Call::operator[](std::string_view field) const {
    // Static, because the returned reference must outlive the call.
    static const std::string kAbsent;
    const auto found = std::ranges::find(fields, field, &form::Fields::value_type::first);
    return found == fields.end() ? kAbsent : found->second;
}

bool Call::has(std::string_view field) const {
    return std::ranges::count(fields, field, &form::Fields::value_type::first) > 0;
}

Account* Call::account() const {
    return library.logIn((*this)["email"], (*this)["pass"]);
}

Book* Call::book(std::string_view idField) const {
    return library.findBook(toInteger((*this)[idField]));
}

Book* Call::ownBook() const {
    Book* found = book();
    const Account* asker = account();
    return found && asker && found->author == asker->id ? found : nullptr;
}

Book* Call::readableBook() const {
    Book* found = book();
    // Only a draft leads to the password check, so readers of other books need no account.
    return found && found->state != Book::kInProgress ? found : ownBook();
}

bool Call::comesFromAuthorOf(const Book& book) const {
    return std::ranges::any_of(library.accounts, [&](const Account& account) {
        // Without the check for empty, a request lacking "userId" would match an author whose
        // installation isn't known yet.
        return account.id == book.author && !account.userId.empty() && account.userId == (*this)["userId"];
    });
}

}  // namespace moon::stand_in

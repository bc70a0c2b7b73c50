#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/form.h"
#include "support/server/library.h"

namespace moon::stand_in {

/// One request to an operation, with the checks of who is asking.
struct Call {
    /// Empty when the form has no such field.
    const std::string& operator[](std::string_view field) const;
    bool has(std::string_view field) const;

    /// The account of `email` and `pass`; null for a wrong pair and for a guest.
    Account* account() const;

    Book* book(std::string_view idField = "id") const;
    /// The book, when the account is its author.
    Book* ownBook() const;
    /// The book, unless it is someone else's draft.
    Book* readableBook() const;
    /// Whether the installation that asks is that of the book's author.
    bool comesFromAuthorOf(const Book& book) const;

    Library& library;
    form::Fields fields;
};

struct Operation {
    /// Between "story/" and ".php".
    std::string_view path;
    std::string (*answer)(const Call&);
};

std::span<const Operation> bookOperations();
std::span<const Operation> readerOperations();

}  // namespace moon::stand_in

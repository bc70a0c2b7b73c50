#pragma once

#include <optional>
#include <string>

namespace moon {

/// The account in use. Its password is stored nowhere but in the platform's protected store.
struct Account {
    std::optional<std::string> email;
    std::optional<std::string> username;
    std::optional<std::string> pass;

    bool loggedIn() const { return email && pass; }
};

}  // namespace moon

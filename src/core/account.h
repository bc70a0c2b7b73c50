#pragma once

#include <optional>
#include <string>

namespace moon {

struct Core;

/// The account in use. Its password is stored nowhere but in the platform's protected store.
struct Account {
    /// The password's name in the protected store.
    static constexpr const char* kSecretName = "pass";

    std::optional<std::string> email;
    std::optional<std::string> username;
    std::optional<std::string> pass;

    bool loggedIn() const { return email && pass; }
};

/// Logs in: keeps the account for this run and for later ones.
void rememberAccount(Core& core, Account account);

/// Logs out: drops the account from memory, from storage and from the protected store.
void forgetAccount(Core& core);

}  // namespace moon

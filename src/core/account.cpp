/*
 * Keeps the stored login in step with the one in memory.
 */
#include "core/account.h"

#include "core/core.h"

namespace moon {

void rememberAccount(Core& core, Account account) {
    // A missing email is stored as empty text, which Core reads back as none.
    core.storage.saveData("email", account.email.value_or(""));
    core.storage.saveData("username", account.username.value_or(""));
    core.platform.secrets->write(Account::kSecretName, account.pass.value_or(""));
    // Moved last, since the writes above still read it.
    core.account = std::move(account);
}

void forgetAccount(Core& core) {
    core.account = {};
    core.storage.saveData("email", "");
    core.storage.saveData("username", "");
    core.platform.secrets->remove(Account::kSecretName);
}

}  // namespace moon

#include "core/account.h"

#include "core/core.h"

namespace moon {

void forgetAccount(Core& core) {
    core.account = {};
    core.storage.saveData("email", "");
    core.storage.saveData("username", "");
    core.platform.secrets->remove(Account::kSecretName);
}

}  // namespace moon

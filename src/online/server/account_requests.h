#pragma once

#include <functional>
#include <string>

#include "online/server/transport.h"
#include "script/value.h"

namespace moon {

enum class AccountAnswer {
    Accepted,
    /// A wrong pair at a login, an address that is taken at a registration.
    Refused,
    /// No answer of use. The server-error alert has been shown and the busy lock is free.
    Failed,
};

enum class RestoreAnswer { Sent, NotSent, UnknownEmail };

/// Carries the account windows' requests, each under the take of the busy lock of the window's wait.
/// Acting on the answers is theirs.
class AccountRequests {
public:
    AccountRequests(Main& m, Transport& transport) : m(m), transport_(transport) {}

    /// `profile` is the account's profile record, or no table when the server sent none.
    void tryToLogin(const std::string& email, const std::string& password, BusyHold hold,
                    const std::function<void(AccountAnswer, Table profile)>& done);

    void tryToRegister(const std::string& email, const std::string& password, const std::string& name,
                       BusyHold hold, const std::function<void(AccountAnswer)>& done);

    /// `done` is not called for any other answer, nor after the server-error alert.
    void passwordRestore(const std::string& email, BusyHold hold,
                         const std::function<void(RestoreAnswer)>& done);

private:
    Main& m;
    Transport& transport_;
};

}  // namespace moon

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Script texts that prove who wrote them and under which name they are to run: a first line with an
// Ed25519 signature of the name together with all that follows. Keys are written as hexadecimal digits.
namespace moon {

struct ModuleKeys {
    static ModuleKeys generate();

    std::string publicKey;
    std::string secretKey;
};

/// The text to serve under `name`. Nothing when the key is no secret key.
std::optional<std::string> signModule(std::string_view name, std::string_view code,
                                      std::string_view secretKey);

/// The code of a signed text that was fetched as `name`. Nothing unless the owner of this key signed
/// exactly that code for exactly that name; so a module is refused under any other name, and so is
/// one signed before signatures covered the name.
std::optional<std::string_view> verifyModule(std::string_view signedText, std::string_view name,
                                             std::string_view publicKey);

}  // namespace moon

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Script texts that prove who wrote them: a first line with an Ed25519 signature of all that follows.
// Keys are written as hexadecimal digits.
namespace moon {

struct ModuleKeys {
    static ModuleKeys generate();

    std::string publicKey;
    std::string secretKey;
};

/// Nothing when the key is no secret key.
std::optional<std::string> signModule(std::string_view code, std::string_view secretKey);

/// The code of a signed text. Nothing unless the owner of this key signed exactly that code.
std::optional<std::string_view> verifyModule(std::string_view signedText, std::string_view publicKey);

}  // namespace moon

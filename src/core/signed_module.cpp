/*
 * Signs script texts and checks them with libsodium's detached Ed25519 signatures. `signModule`
 * writes a first line of the mark and the hexadecimal signature, then the code. `verifyModule`
 * takes that line apart and rebuilds the signed bytes from the name its caller expects. Both get
 * those bytes from `signedBytes`, so a change there makes texts signed earlier fail.
 */
#include "core/signed_module.h"

#include <sodium.h>

#include <array>
#include <cstdlib>
#include <span>

namespace moon {
namespace {

constexpr std::string_view kSignatureMark = "-- signature: ";

template <std::size_t Size>
using Bytes = std::array<unsigned char, Size>;

// Must run before other sodium calls. Repeated calls do nothing more.
void startSodium() {
    // It fails only on a system without a random source.
    if (sodium_init() < 0) std::abort();
}

std::string toHex(std::span<const unsigned char> bytes) {
    std::string hex(2 * bytes.size(), '0');
    // The function also writes a closing zero, which lands on the string's own terminator; hence
    // the size plus one.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytes.data(), bytes.size());
    return hex;
}

template <std::size_t Size>
std::optional<Bytes<Size>> fromHex(std::string_view hex) {
    Bytes<Size> bytes{};
    // A 32-byte key needs exactly 64 digits. The check also keeps shorter input from leaving zero
    // bytes at the end.
    if (hex.size() != 2 * Size) return std::nullopt;
    if (sodium_hex2bin(bytes.data(), Size, hex.data(), hex.size(), nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    return bytes;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// What a signature covers. The length of the name comes first, so that no other pair of a name and
/// a code gives the same bytes.
std::string signedBytes(std::string_view name, std::string_view code) {
    // Name "ab" with code "c" gives "2:abc", while "a" with "bc" gives "1:abc".
    return std::to_string(name.size()).append(":").append(name).append(code);
}

}  // namespace

ModuleKeys ModuleKeys::generate() {
    startSodium();
    Bytes<crypto_sign_PUBLICKEYBYTES> publicKey{};
    Bytes<crypto_sign_SECRETKEYBYTES> secretKey{};
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    return {toHex(publicKey), toHex(secretKey)};
}

std::optional<std::string> signModule(std::string_view name, std::string_view code,
                                      std::string_view secretKey) {
    startSodium();
    const auto key = fromHex<crypto_sign_SECRETKEYBYTES>(secretKey);
    if (!key) return std::nullopt;
    Bytes<crypto_sign_BYTES> signature{};
    const std::string message = signedBytes(name, code);
    crypto_sign_detached(signature.data(), nullptr, bytesOf(message), message.size(), key->data());
    return std::string(kSignatureMark).append(toHex(signature)).append("\n").append(code);
}

// The result is a view into `signedText`, so that text must outlive it.
std::optional<std::string_view> verifyModule(std::string_view signedText, std::string_view name,
                                             std::string_view publicKey) {
    startSodium();
    const std::size_t lineEnd = signedText.find('\n');
    if (!signedText.starts_with(kSignatureMark) || lineEnd == std::string_view::npos) return std::nullopt;
    const auto signature =
        fromHex<crypto_sign_BYTES>(signedText.substr(0, lineEnd).substr(kSignatureMark.size()));
    const auto key = fromHex<crypto_sign_PUBLICKEYBYTES>(publicKey);
    // `lineEnd` is known to be a real position here. Later line breaks belong to the code and are
    // signed with it.
    const std::string_view code = signedText.substr(lineEnd + 1);
    if (!signature || !key) return std::nullopt;
    const std::string message = signedBytes(name, code);
    if (crypto_sign_verify_detached(signature->data(), bytesOf(message), message.size(), key->data()) != 0)
        return std::nullopt;
    return code;
}

}  // namespace moon

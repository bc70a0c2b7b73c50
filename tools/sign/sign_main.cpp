/*
 * A command-line tool that makes a key pair or signs a module with the secret key. Results go to
 * standard output and complaints to standard error, so the output can be redirected into a file
 * without mixing the two. The exit code is 0 on success and 1 otherwise.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "core/signed_module.h"

namespace {

constexpr std::string_view kUsage =
    "sign-module keygen KEY_FILE             writes a new secret key and prints its public key\n"
    "sign-module sign KEY_FILE NAME MODULE   prints the module signed to run under NAME";

int fail(std::string_view reason) {
    std::cerr << reason << '\n';
    return 1;
}

int keygen(const std::string& keyFile) {
    // Writing over an existing key file would destroy the secret key in it.
    if (std::filesystem::exists(keyFile)) return fail(keyFile + " exists already.");
    const auto keys = moon::ModuleKeys::generate();
    // Set before the file is created, so that group and others get no access to the secret key.
    umask(S_IRWXG | S_IRWXO);
    // endl flushes, so a failed write shows before the public key is printed.
    if (!(std::ofstream(keyFile) << keys.secretKey << std::endl))
        return fail("Cannot write " + keyFile + ".");
    std::cout << keys.publicKey << '\n';
    return 0;
}

int sign(const std::string& keyFile, const std::string& name, const std::string& moduleFile) {
    std::string key;
    std::ifstream(keyFile) >> key;
    std::ifstream module(moduleFile, std::ios::binary);
    if (!module) return fail("Cannot read " + moduleFile + ".");
    // The stream buffer iterators copy each byte, including whitespace, which >> would skip.
    const auto text = moon::signModule(name, std::string(std::istreambuf_iterator(module), {}), key);
    if (!text) return fail(keyFile + " holds no secret key.");
    // Without the flush, output that fails late, as on a full disk, could still end with exit code
    // 0.
    return std::cout << *text << std::flush ? 0 : fail("Cannot write the signed module.");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 2 && words[0] == "keygen") return keygen(words[1]);
    if (words.size() == 4 && words[0] == "sign") return sign(words[1], words[2], words[3]);
    return fail(kUsage);
}

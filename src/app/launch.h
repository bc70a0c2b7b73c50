#pragma once

#include <string_view>

#include "core/edition.h"

namespace moon {

/// What tells one executable from the other.
struct Product {
    /// Names the edition's data folders and its entry in the keychain.
    std::string_view name;
    /// The window's title, in Russian.
    std::string_view title;
    Edition edition;
};

/// Runs the product in a window until it is closed, and gives the exit status.
int launch(const Product& product, int argc, char** argv);

}  // namespace moon

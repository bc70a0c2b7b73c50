#pragma once

#include <string_view>

namespace moon::detail {

struct JsonTag {
    char plain;
    std::string_view tag;
};

/// What the escaped form of JSON writes in place of three characters.
inline constexpr JsonTag kTags[] = {{'\\', "<s>"}, {'&', "<amp>"}, {'+', "<plus>"}};

}  // namespace moon::detail

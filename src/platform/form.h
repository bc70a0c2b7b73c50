#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The body of an HTML form: "key=value&key=value".
namespace moon::form {

using Fields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes every byte but letters, digits and "-._~".
std::string encodeValue(std::string_view value);

std::string encode(const Fields& fields);

/// The fields of a body or of an address's query, in their order. "+" reads as a blank.
Fields decode(std::string_view body);

}  // namespace moon::form

#pragma once

#include <string>

namespace moon::test {

/// The bytes of a PNG file of that size.
std::string blankPicture(int width, int height);

}  // namespace moon::test

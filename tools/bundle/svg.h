#pragma once

#include <filesystem>
#include <string>

namespace moon::bundle {

/// Whether the SVG only holds shapes for other pictures: its name begins with "_".
bool isShapeLibrary(const std::filesystem::path& svg);

/// The picture that an SVG stands for: "x.svg" gives "x.png", and "x.jpg.svg" gives "x.jpg".
std::filesystem::path pictureName(const std::filesystem::path& svg);

/// The bytes of that picture, painted at the SVG's own width and height.
///
/// The SVG may use shapes and gradients of other files by a relative path, as in
/// `<use href="../_shapes.svg#moon"/>` or `fill="url(_shapes.svg#night)"`. All those files share
/// one space of ids. A broken file, or an id that is missing or defined twice, is a BuildError.
std::string renderPicture(const std::filesystem::path& svg);

}  // namespace moon::bundle

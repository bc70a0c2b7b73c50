/*
 * Renders the art folder's SVGs one by one, skipping shape libraries.
 */
#include "bundle/pictures.h"

#include "bundle/files.h"
#include "bundle/svg.h"

namespace moon::bundle {

void buildPictures(const Folders& folders) {
    const std::filesystem::path art = folders.content / "art";
    for (const std::filesystem::path& svg : filesBelow(art, ".svg")) {
        if (isShapeLibrary(svg)) continue;
        // The path relative to the art folder keeps subfolders in the bundle.
        writeFile(folders.bundle / pictureName(svg.lexically_relative(art)), renderPicture(svg));
    }
}

}  // namespace moon::bundle

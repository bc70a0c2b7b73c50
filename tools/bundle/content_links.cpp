/*
 * Derives links from source paths and file names from links; the steps that write a file and those
 * that list it must both use these functions to agree.
 */
#include "bundle/content_links.h"

#include "bundle/svg.h"

namespace moon::bundle {

namespace {

constexpr char kHost[] = "https://content.moon-scrolls.example/";

}  // namespace

std::string soundLink(const std::filesystem::path& recipe) {
    return kHost + ("sounds/" + recipe.stem().string()) + ".wav";
}

std::string pictureLink(const std::string& bookId, const std::filesystem::path& svg) {
    return kHost + ("books/" + bookId) + '/' + pictureName(svg).filename().string();
}

std::string shippedName(std::string link) {
    // Dots stay: "a:/b.wav" becomes "ab.wav.txt".
    std::erase_if(link, [](char c) { return c == '/' || c == ':'; });
    return link + ".txt";
}

}  // namespace moon::bundle

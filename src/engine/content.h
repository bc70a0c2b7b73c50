#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/page.h"

// The images and sounds that a book names by their web addresses.
namespace moon {

/// The address to download: without blanks and line breaks.
std::string removeSpaces(std::string_view link);

/// The name of the file that holds the download: also without "/" and ":", and cut before a "?".
std::string nameForImages(std::string_view link);

/// The name of a background's file: the link without "/" and ":", with any query kept.
std::string nameForBackground(std::string_view link);

/// The pieces of a text of addresses between blanks. Two blanks in a row give an empty piece.
std::vector<std::string> splitAddresses(std::string_view list);
int howManyURLsInList(std::string_view list);

struct ContentFilter {
    bool images = false;
    /// Answers' icons are downloaded with the images, but are neither counted nor checked.
    bool icons = false;
    bool sounds = false;
};

/// Appends the addresses of a page, answer by answer, repeats included.
void appendContent(const Page& page, ContentFilter filter, std::vector<std::string>& links);

/// The addresses of all pages in page order, repeats included.
std::vector<std::string> contentOf(const Pages& pages, ContentFilter filter);

}  // namespace moon

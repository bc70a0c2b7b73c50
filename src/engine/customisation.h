#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/page.h"

namespace moon {

class Conditions;
class Variables;

struct PageImage {
    std::string url;
    /// The caption of the picture's answer, which names it and holds its options.
    std::string text;

    bool operator==(const PageImage&) const = default;
};

/// How the book dresses one page.
struct Customisation {
    std::optional<std::string> bgImg;
    std::optional<std::string> pageImg;
    std::vector<PageImage> showImage;
};

/// For page 1 this also copies the book's look from its calculations into the system variables, so
/// that the look is in force before those calculations have run.
Customisation getCustomisationOfOpenedBook(PageId pageId, const Pages& pages, Variables& variables,
                                           const Conditions& conditions);

}  // namespace moon

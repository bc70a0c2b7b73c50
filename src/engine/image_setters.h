#pragma once

#include <optional>
#include <string>

#include "engine/ports.h"

namespace moon {

class Downloads;
class Pipeline;
class Stories;
struct Core;

/// The author's ways to set a picture from a web address. Each downloads the picture and takes it
/// only at a fitting size. A download that ends after the book was left changes nothing.
class ImageSetters {
public:
    struct Needs {
        Core& core;
        const Ports& ports;
        OpenBook& book;
        const Downloads& downloads;
        Pipeline& pipeline;
        Stories& stories;
    };
    explicit ImageSetters(Needs needs) : in_(needs) {}

    /// These show page 1. An empty address removes the picture.
    void loadAndCheckCover(const std::string& link);
    void loadAndCheckPage(const std::string& link);
    void loadAndCheckBg(const std::string& link);

    /// Makes a stored answer the picture of its page. Whatever comes of it, that page is shown and
    /// the caller's take of the busy lock is freed.
    void loadAndCheckPageImg(const std::string& link, const Answer& answer, PageId page, BusyHold hold);

private:
    struct BookPicture;

    void loadAndCheck(const BookPicture& picture, const std::string& link);
    void checkBookPicture(const BookPicture& picture, const std::string& link, Directory directory);
    void checkPageImage(const std::string& link, const Answer& answer, PageId page);
    void reportFailedPageImage();
    void setCover(const std::string& link);
    void setPageImage(const std::string& link);
    void setBackground(const std::string& link);

    Needs in_;
};

}  // namespace moon

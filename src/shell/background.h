#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/lifetime.h"
#include "platform/scene/group.h"

namespace moon {

struct Main;

/// The one picture behind every screen. A new one fades the old one out.
class Background {
public:
    static constexpr std::string_view kDefaultImage = "bg5.jpg";
    static constexpr double kDefaultAlpha = 0.35;

    explicit Background(Main& m);

    /// The edition's own background: black with the book's cover, or the image of the bundle.
    void setNewBG(std::string_view image = kDefaultImage, double alpha = kDefaultAlpha);
    void setSimpleBg(std::string_view image) { setNewBG(image); }
    void setBlack() { setNewBG(); }

    /// A book's picture. One that is not in the directory is downloaded first, and the present
    /// background stays when that fails.
    void setBlack(const std::string& link, Directory directory);

    const Node& black() const { return black_; }

private:
    void replace(const Node& background);
    void addCover(const Group& group) const;
    void addImageStrip(const Group& group, std::string_view image, double alpha) const;

    Main& m;
    Node black_;
    /// Renewed by every request, so that a late download cannot replace a newer background.
    Lifetime wanted_;
};

}  // namespace moon

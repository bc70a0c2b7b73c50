#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/fonts.h"
#include "platform/scene/shapes.h"

namespace moon {

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle };

/// Two faint copies behind the letters, one a little above and one a little below.
struct Emboss {
    Color highlight = Color::grey(1, 0.5);
    Color shadow = Color::grey(0, 0.5);

    bool operator==(const Emboss&) const = default;
};

struct TextOptions {
    std::string text;
    double x = 0;
    double y = 0;
    /// Lines wrap at this width. With zero the text is as wide as its longest line.
    double width = 0;
    /// What does not fit is cut off. With zero the text is as high as its lines.
    double height = 0;
    Anchor anchor;
    Font font;
    double fontSize = 32;
    Align align = Align::Left;
    /// Where the lines stand in a set height.
    VerticalAlign verticalAlign = VerticalAlign::Top;
    Color color = kWhite;
    std::optional<Emboss> emboss;
    double alpha = 1;
};

/// Plain UTF-8 text, shaped and wrapped. An empty text is one line high. `setWidth` and `setHeight`
/// change the box as `TextOptions` describes it; they never stretch the letters.
class Text : public Shape {
public:
    /// Only this much of a text is laid out and drawn.
    static constexpr std::size_t kMaxShownBytes = 200'000;

    static Text create(const Group& parent, const TextOptions& options);
    static constexpr bool covers(NodeKind kind) { return kind == NodeKind::Text; }

    std::string text() const;
    void setText(std::string_view text) const;

    double fontSize() const;
    void setFontSize(double size) const;
    Font font() const;
    void setFont(const Font& font) const;
    Align align() const;
    void setAlign(Align align) const;
    std::optional<Emboss> emboss() const;
    void setEmboss(std::optional<Emboss> emboss) const;

    /// The lines as they are wrapped.
    std::vector<std::string> lines() const;
    /// The upright box around the lines on the screen, as `contentBounds` is around the whole box.
    Bounds linesBounds() const;
};

}  // namespace moon

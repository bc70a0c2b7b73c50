#pragma once

#include <QFont>
#include <QTextLayout>
#include <deque>
#include <vector>

#include "platform/scene/text.h"

namespace moon::detail {

/// The font with the system's families behind it, at a size in pixels.
QFont toQt(const Font& font, int pixelSize);

/// A text, shaped and broken into lines once, to be painted at any scale. Its origin is its top left.
class TextLayout {
public:
    /// With a `wrapWidth` of zero, lines break only where the text says so.
    TextLayout(std::string_view text, const Font& font, double fontSize, double wrapWidth);

    /// The width is that of the longest line.
    QSizeF size() const { return size_ * scale_; }
    std::vector<std::string> lines() const;

    /// Paints with the painter's pen those lines that reach into `visible`, aligned within `box`.
    void paint(QPainter& painter, const QRectF& box, Align align, const QRectF& visible) const;

private:
    struct Line {
        const QTextLayout* paragraph;
        QTextLine line;
        double top;
        double bottom;
    };

    void addParagraph(QStringView text, const QFont& font, const QTextOption& option, double width);

    /// Fonts come in whole pixel sizes, so the text is laid out at the nearest and scaled by this.
    double scale_ = 1;
    std::deque<QTextLayout> paragraphs_;
    std::vector<Line> lines_;
    QSizeF size_{0, 0};
};

}  // namespace moon::detail

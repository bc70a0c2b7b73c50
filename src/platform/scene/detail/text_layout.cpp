#include "platform/scene/detail/text_layout.h"

#include <QPainter>
#include <cmath>

#include "platform/scene/detail/convert.h"

namespace moon::detail {
namespace {

constexpr int kMinLayoutSize = 8;
constexpr int kMaxLayoutSize = 200;

/// Well within the layout engine's fixed-point numbers.
constexpr double kMaxLineWidth = 1e6;

/// Breaking lines slows down with the square of a paragraph's length, so a longer one goes in pieces.
constexpr qsizetype kPieceLength = 2000;

QString withPlainLineEnds(std::string_view text) {
    return toQt(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

double alignedShare(Align align) {
    return align == Align::Left ? 0 : align == Align::Center ? 0.5 : 1;
}

/// Qt chooses by their area which letters to cache as bitmaps, and crashes on one that is small by area
/// but too long for a bitmap. Nobody could read it.
bool drawsNeedles(const QTransform& transform) {
    constexpr double kLongestStretch = 2048.0 / kMaxLayoutSize;
    constexpr double kMostDistortion = 64;
    const double stretch =
        std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    return stretch > kLongestStretch &&
           stretch * stretch > kMostDistortion * std::abs(transform.determinant());
}

}  // namespace

QFont toQt(const Font& font, int pixelSize) {
    QStringList families{"Roboto", "Noto Sans Devanagari", "WenQuanYi Micro Hei"};
    if (!font.family.empty()) families.prepend(toQt(font.family));
    QFont result;
    result.setFamilies(families);
    result.setPixelSize(pixelSize);
    result.setBold(font.bold);
    // Unhinted letters keep their places at every scale.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

TextLayout::TextLayout(std::string_view text, const Font& font, double fontSize, double wrapWidth) {
    const int pixelSize = std::clamp(qRound(fontSize), kMinLayoutSize, kMaxLayoutSize);
    scale_ = fontSize / pixelSize;
    const QFont face = toQt(font, pixelSize);

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    option.setTabStopDistance(2 * pixelSize);
    // A blank that stands alone has a width, but one at a wrap does not shift its line.
    if (wrapWidth == 0) option.setFlags(QTextOption::IncludeTrailingSpaces);

    const double width = wrapWidth == 0 ? kMaxLineWidth : std::min(wrapWidth / scale_, kMaxLineWidth);
    const QString whole = withPlainLineEnds(text.substr(0, Text::kMaxShownBytes));
    for (const QStringView paragraph : QStringView(whole).split(u'\n'))
        addParagraph(paragraph, face, option, width);
}

void TextLayout::addParagraph(QStringView text, const QFont& font, const QTextOption& option, double width) {
    do {
        const QStringView piece = text.first(std::min(text.size(), kPieceLength));
        QTextLayout& layout = paragraphs_.emplace_back(piece.toString(), font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
        }
        layout.endLayout();

        // The last line of a piece is unfinished, and begins the next one.
        const bool cutShort = piece.size() < text.size() && layout.lineCount() > 1;
        const int count = layout.lineCount() - (cutShort ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            const QTextLine line = layout.lineAt(i);
            const double top = size_.height();
            size_ = {std::max(size_.width(), line.naturalTextWidth()), top + line.ascent() + line.descent()};
            lines_.push_back({&layout, line, top, size_.height()});
        }
        text = text.sliced(cutShort ? layout.lineAt(count).textStart() : piece.size());
    } while (!text.isEmpty());
}

std::vector<std::string> TextLayout::lines() const {
    std::vector<std::string> texts;
    for (const Line& entry : lines_) {
        texts.push_back(
            entry.paragraph->text().mid(entry.line.textStart(), entry.line.textLength()).toStdString());
    }
    return texts;
}

void TextLayout::paint(QPainter& painter, const QRectF& box, Align align, const QRectF& visible) const {
    const QTransform outer = painter.worldTransform();
    painter.translate(box.topLeft());
    painter.scale(scale_, scale_);
    if (drawsNeedles(painter.worldTransform())) return painter.setWorldTransform(outer);
    const double top = (visible.top() - box.top()) / scale_;
    const double bottom = (visible.bottom() - box.top()) / scale_;
    auto entry = std::ranges::lower_bound(lines_, top, {}, &Line::bottom);
    for (; entry != lines_.end() && entry->top <= bottom; ++entry) {
        const double slack = box.width() / scale_ - entry->line.naturalTextWidth();
        // The offset goes into the transform, since a line's own position is a small fixed-point number.
        const QTransform lineOrigin = painter.worldTransform();
        painter.translate(slack * alignedShare(align), entry->top);
        entry->line.draw(&painter, {});
        painter.setWorldTransform(lineOrigin);
    }
    painter.setWorldTransform(outer);
}

}  // namespace moon::detail

/*
 * Lays out, aligns and paints text, with a layout that is built when first needed and then kept.
 * Changing any field of the lettering, or the width, drops the layout, and the next request for
 * the box, the lines or a painting builds it anew. Text reaches its item through the get and set
 * helpers, which take a pointer to a Lettering member, so that one pair of templates serves every
 * field. The colour is no part of the lettering and leaves the layout alone.
 */
#include "platform/scene/text.h"

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/painter.h"
#include "platform/scene/detail/shape_item.h"
#include "platform/scene/detail/text_layout.h"

namespace moon {

using namespace detail;

namespace {

constexpr double kMinFontSize = 0.5;
constexpr double kMaxFontSize = 5000;

/// Shares of the font size: how far a letter may reach out of its line, and the emboss's offset.
constexpr double kOverhang = 0.5;
constexpr double kEmbossOffset = 1.0 / 32;

/// How much of the room beside a line lies to its left.
double leftShare(Align align) {
    // With 60 to spare beside a line, 0, 30 or 60 of it lies to the left.
    return align == Align::Left ? 0 : align == Align::Center ? 0.5 : 1;
}

/// All that decides how a text is laid out and painted, besides its box and colour.
struct Lettering {
    std::string text;
    Font font;
    // A new item starts with this default, since create leaves the size out here and sends the
    // requested one through setFontSize.
    double fontSize = TextOptions{}.fontSize;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    std::optional<Emboss> emboss;
};

class TextItem final : public ShapeItem {
public:
    TextItem(Stage& stage, Lettering lettering)
        : ShapeItem(stage, NodeKind::Text), lettering_(std::move(lettering)) {}

    const Lettering& lettering() const { return lettering_; }

    template <class Value>
    void set(Value Lettering::*field, Value value) {
        // An equal value must not cost a new layout.
        if (lettering_.*field == value) return;
        lettering_.*field = std::move(value);
        // Dropped before reshaped, so that whoever asks for the box from there on gets one that
        // fits the new lettering.
        layout_.reset();
        reshaped();
    }

    // Const methods such as box and paint may be the first to need the layout, which is why the
    // cache is mutable. The reference holds only until the next change of lettering or width,
    // which destroys the layout.
    const TextLayout& layout() const {
        if (!layout_) layout_.emplace(lettering_.text, lettering_.font, lettering_.fontSize, size().width());
        return *layout_;
    }

    QRectF box() const override {
        const QSizeF natural = layout().size();
        // Each axis falls back on its own: a size of 200 by 0 around lines of 150 by 40 gives a
        // box of 200 by 40.
        return centered({size().width() > 0 ? size().width() : natural.width(),
                         size().height() > 0 ? size().height() : natural.height()});
    }

    QRectF ink() const override { return grown(box(), kOverhang * lettering_.fontSize); }

    /// Where the lines stand within the box.
    QRectF lines() const {
        const QRectF own = box();
        const QSizeF natural = layout().size();
        const double slack = own.height() - natural.height();
        const double top =
            own.top() + (lettering_.verticalAlign == VerticalAlign::Middle ? std::max(slack, 0.0) / 2 : 0);
        const double width = std::min(natural.width(), own.width());
        const double left = own.left() + (own.width() - width) * leftShare(lettering_.align);
        return {left, top, width, std::min(natural.height(), own.height())};
    }

    void resize(double width, double height) override {
        const double oldWidth = size().width();
        ShapeItem::resize(width, height);
        // Wrapping depends on the width alone, so a new height keeps the layout. The comparison
        // uses the width that the base class stored, which need not be the argument.
        if (size().width() != oldWidth) layout_.reset();
    }

    void paint(const Canvas& canvas) const override {
        QPainter& painter = canvas.painter;
        const QRectF own = box();
        const double slack = own.height() - layout().size().height();
        const bool cutOff = slack < -1;
        if (cutOff) {
            painter.save();
            // Intersecting keeps a clip that is already set, where replacing it could let the text
            // show outside.
            painter.setClipRect(own, Qt::IntersectClip);
        }
        const QRectF lines =
            own.translated(0, lettering_.verticalAlign == VerticalAlign::Middle ? slack / 2 : 0);
        // Letters can reach out of their line, so a line just beyond the visible area may still
        // show in it and must not be skipped.
        const QRectF visible = grown(canvas.visibleArea() & ink(), kOverhang * lettering_.fontSize);
        const auto paintLetters = [&](const Color& color, double offset) {
            canvas.paintGlyphs(ink(), toQt(color), [&](QPainter& pen) {
                layout().paint(pen, lines.translated(0, offset), lettering_.align, visible);
            });
        };
        if (const auto& emboss = lettering_.emboss) {
            // The copies go first, so that the letters cover them. A font size of 64 moves them by
            // 2, while 16 would give 0.5 and is raised to 1.
            const double offset = std::max(1.0, kEmbossOffset * lettering_.fontSize);
            paintLetters(emboss->shadow, -offset);
            paintLetters(emboss->highlight, offset);
        }
        paintLetters(color(), 0);
        if (cutOff) painter.restore();
    }

private:
    Lettering lettering_;
    mutable std::optional<TextLayout> layout_;
};

template <class Value>
Value get(const Text& text, Value Lettering::*field) {
    return read<TextItem>(text, [field](TextItem& item) { return item.lettering().*field; });
}

template <class Value>
void set(const Text& text, Value Lettering::*field, Value value) {
    if (auto* item = itemOf<TextItem>(text)) item->set(field, std::move(value));
}

}  // namespace

Text Text::create(const Group& parent, const TextOptions& options) {
    Lettering lettering{.text = options.text,
                        .font = options.font,
                        .align = options.align,
                        .verticalAlign = options.verticalAlign,
                        .emboss = options.emboss};
    // The font size is set after this and not with the other fields, because its range is checked
    // in setFontSize.
    auto text = placed<Text>(createItem<TextItem>(parent, std::move(lettering)), options);
    text.setSize(options.width, options.height);
    text.setFontSize(options.fontSize);
    text.setColor(options.color);
    return text;
}

std::string Text::text() const {
    return get(*this, &Lettering::text);
}

void Text::setText(std::string_view text) const {
    set(*this, &Lettering::text, std::string(text));
}

double Text::fontSize() const {
    return get(*this, &Lettering::fontSize);
}

void Text::setFontSize(double size) const {
    set(*this, &Lettering::fontSize, within(size, kMinFontSize, kMaxFontSize, fontSize()));
}

Font Text::font() const {
    return get(*this, &Lettering::font);
}

void Text::setFont(const Font& font) const {
    set(*this, &Lettering::font, font);
}

Align Text::align() const {
    return get(*this, &Lettering::align);
}

void Text::setAlign(Align align) const {
    set(*this, &Lettering::align, align);
}

std::optional<Emboss> Text::emboss() const {
    return get(*this, &Lettering::emboss);
}

void Text::setEmboss(std::optional<Emboss> emboss) const {
    set(*this, &Lettering::emboss, emboss);
}

Bounds Text::linesBounds() const {
    // mapRect gives the upright rectangle around the mapped corners, so for a turned text the
    // result is larger than the lines themselves.
    const QRectF bounds =
        read<TextItem>(*this, [](TextItem& item) { return item.toContent().mapRect(item.lines()); });
    return toBounds(finite(bounds));
}

std::vector<std::string> Text::lines() const {
    return read<TextItem>(*this, [](TextItem& item) { return item.layout().lines(); });
}

}  // namespace moon

#include "platform/scene/detail/painter.h"

#include "platform/scene/detail/stage.h"

namespace moon::detail {
namespace {

/// Snapshots are measured in frames. A group up to the first size is pictured whole, a larger one
/// only where it can be seen, and beyond the second size not at all.
constexpr double kWholeSnapshotFrames = 1.5;
constexpr double kMaxSnapshotFrames = 4;

double areaOf(const QRectF& rect) {
    return rect.width() * rect.height();
}

/// False for a transform that flattens everything, or is beyond what the rasteriser can take.
bool isPaintable(const QTransform& t) {
    const auto parts = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    return std::ranges::all_of(parts, [](double part) { return std::abs(part) <= kMaxLength; }) &&
           t.isInvertible();
}

/// Near its own size a group is pictured at exactly that, where its glyphs and images are cached.
double snapshotZoom(const GroupItem& group) {
    const double peak = group.peakScale();
    return peak > 0.7 && peak < 1.25 ? 1 : peak;
}

class TreePainter {
public:
    /// What an item inherits from its ancestors.
    struct State {
        QTransform transform;
        QRectF clip;
        double opacity = 1;
        bool inMotion = false;
    };

    TreePainter(QImage& target, double framePixels) : painter_(&target), framePixels_(framePixels) {
        painter_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    }

    void paint(Item& item, const State& outer) {
        if (!item.drawn() || !outer.transform.mapRect(item.inkInParent()).intersects(outer.clip)) return;
        const State state{item.toParent() * outer.transform, outer.clip, outer.opacity * item.alpha(),
                          outer.inMotion || item.inMotion()};
        if (!isPaintable(state.transform)) return;

        GroupItem* group = item.asGroup();
        if (!group) {
            item.paint(canvas(state));
            return;
        }
        const double resolution = std::sqrt(std::abs(outer.transform.determinant())) * snapshotZoom(*group);
        if (group->inMotion() && !outer.inMotion && refreshSnapshot(*group, state, resolution)) {
            paintSnapshot(group->snapshot, state);
        } else {
            paintGroup(*group, state);
        }
    }

private:
    Canvas canvas(const State& state) {
        painter_.setWorldTransform(state.transform);
        painter_.setOpacity(state.opacity);
        return {painter_, state.clip, state.inMotion};
    }

    void paintGroup(GroupItem& group, State state) {
        if (!group.clips()) {
            paintChildren(group, state);
            return;
        }
        painter_.save();
        state.clip &= state.transform.mapRect(group.box());
        if (state.transform.type() <= QTransform::TxScale) {
            painter_.resetTransform();
            painter_.setClipRect(state.clip.toRect(), Qt::IntersectClip);
        } else {
            canvas(state).painter.setClipRect(group.box(), Qt::IntersectClip);
        }
        group.paint(canvas(state));
        paintChildren(group, state);
        group.paintOverlay(canvas(state));
        painter_.restore();
    }

    void paintChildren(GroupItem& group, State state) {
        state.transform = group.fromChildren() * state.transform;
        for (const auto& child : group.children()) paint(*child, state);
    }

    void paintSnapshot(const Snapshot& snapshot, const State& state) {
        // The picture has a transparent margin, which smooths its edges at less cost.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        canvas(state).painter.drawImage(snapshot.area, snapshot.picture);
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    /// Painting upright and then transforming the picture is several times faster than painting
    /// transformed, even when the content changes too. False when the picture would be too large.
    bool refreshSnapshot(GroupItem& group, const State& state, double resolution) const {
        Snapshot& snapshot = group.snapshot;
        const QRectF needed = group.ink() & state.transform.inverted().mapRect(state.clip);
        if (!snapshot.stale && snapshot.resolution == resolution && snapshot.area.contains(needed))
            return true;

        const QTransform toPixels = QTransform::fromScale(resolution, resolution);
        const bool whole = areaOf(toPixels.mapRect(group.ink())) <= kWholeSnapshotFrames * framePixels_;
        const QRectF wanted = grown(finite(toPixels.mapRect(whole ? group.ink() : needed)), 1);
        if (!isPaintable(toPixels) || areaOf(wanted) > kMaxSnapshotFrames * framePixels_) return false;

        const QRect pixels = wanted.toAlignedRect();
        if (snapshot.picture.size() != pixels.size()) {
            snapshot.picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        }
        snapshot.picture.fill(Qt::transparent);
        TreePainter(snapshot.picture, framePixels_)
            .paintGroup(group, {.transform = toPixels * QTransform::fromTranslate(-pixels.x(), -pixels.y()),
                                .clip = snapshot.picture.rect()});
        snapshot.area = toPixels.inverted().mapRect(QRectF(pixels));
        snapshot.resolution = resolution;
        snapshot.stale = false;
        return true;
    }

    QPainter painter_;
    double framePixels_;
};

}  // namespace

void Canvas::paintGlyphs(const QRectF& area, QColor color, const std::function<void(QPainter&)>& draw) const {
    const double opacity = painter.opacity();
    if (opacity == 1 && color.alpha() == 255) {
        painter.setPen(color);
        draw(painter);
        return;
    }
    // Qt spreads each translucent glyph over its thread pool, which makes a fading page some thirty
    // times slower than drawing opaque glyphs aside and blending them in at once.
    const QTransform transform = painter.worldTransform();
    const QRect pixels = (transform.mapRect(area) & clip).toAlignedRect();
    if (pixels.isEmpty() || color.alpha() == 0) return;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter aside(&layer);
        aside.setRenderHints(painter.renderHints());
        aside.setWorldTransform(transform * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        aside.setPen(QColor(color.rgb()));
        draw(aside);
    }
    painter.resetTransform();
    painter.setOpacity(opacity * color.alphaF());
    painter.drawImage(pixels.topLeft(), layer);
    painter.setOpacity(opacity);
    painter.setWorldTransform(transform);
}

void paintScene(Stage& stage, QImage& frame) {
    if (frame.isNull()) return;
    frame.fill(Qt::black);
    const Size size = stage.size();
    const auto transform = QTransform::fromScale(frame.width() / size.width, frame.height() / size.height);
    TreePainter(frame, areaOf(frame.rect()))
        .paint(stage.root(), {.transform = transform, .clip = frame.rect()});
}

}  // namespace moon::detail

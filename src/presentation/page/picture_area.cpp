/*
 * Fills the picture area of a page and makes room for it above the text. Each picture goes from
 * start(), with a file on the device or after a download, through add() to placeInTurn(), where
 * the counter placed_ holds it back until all earlier turns are done. Then pose() sets its size
 * and place, and animate() queues its effects behind those of earlier pictures by means of
 * appearDelay_. The waiting callbacks own the area through shared_from_this(), so it must be held
 * by a shared_ptr before draw() is called.
 */
#include "presentation/page/picture_area.h"

#include <algorithm>

#include "core/main.h"
#include "core/screen_metrics.h"
#include "engine/downloads.h"
#include "engine/open_book.h"
#include "engine/sandbox/sandbox.h"
#include "engine/variables.h"
#include "platform/scene/image.h"
#include "platform/scene/transitions.h"
#include "presentation/page/picture_options.h"

namespace moon {
namespace {

constexpr Milliseconds kFirstAnimationDelay = 300ms;
constexpr Milliseconds kFadeTime = 400ms;
constexpr Milliseconds kPulseTime = 1000ms;
constexpr Milliseconds kPanTime = 5000ms;
/// What a loop adds to the delay of the next picture's animations.
constexpr Milliseconds kLoopLead = 400ms;
constexpr Milliseconds kTurnRetry = 1000ms;

enum class Source { Device, Download };

// The product with a double is a fractional duration, which is rounded to whole milliseconds: 400
// ms at slowness 0.25 gives 100 ms.
Milliseconds slowed(Milliseconds time, const PictureOptions& options) {
    return std::chrono::round<Milliseconds>(time * options.slowness);
}

// Each finished move starts the next one to the other side. Targets are always counted from home,
// so the image does not drift: home 100 and offset 10 give 110, 90, 110 and so on. The callback
// keeps a reference to transitions, which must outlive the motion.
void swing(Transitions& transitions, const Node& image, double home, double offset, Milliseconds first,
           Milliseconds later) {
    transitions.to(
        image,
        {.time = first, .x = home + offset, .easing = Easing::InOutQuad, .onComplete = [=, &transitions] {
             swing(transitions, image, home, -offset, later, later);
         }});
}

// Outside the fullscreen setting the height is a share of the panel's width, 0.6 unless the
// variable gives another: a width of 500 gives 300. The first page ignores the variable.
double areaHeight(const Main& m, const PageView& view) {
    if (view.underFullscreenSetting) return m.screen.sh;
    const auto share = m.variables.global(sysvar::image_part_of_screen).asNumber();
    return view.width * (view.id != kFirstPage && share ? *share : 0.6);
}

/// Lives for as long as one of its pictures is awaited.
class PictureArea : public std::enable_shared_from_this<PictureArea> {
public:
    PictureArea(Main& m, std::shared_ptr<PageView> view) : m(m), view_(std::move(view)) {}

    void draw() {
        const double textTop = view_->textBlock.y();
        const auto& pictures = view_->args.customs.showImage;
        for (std::size_t turn = 0; turn < pictures.size(); ++turn) {
            // Every turn counts from the original top, so the shifts do not add up: the room for
            // the last picture decides where the text ends up.
            view_->textBlock.setY(textTop + roomFor(start(pictures[turn], turn)));
        }
        placeArea();
    }

private:
    Source start(const PageImage& picture, std::size_t turn) {
        const auto file = m.downloads.fileOf(picture.url);
        // A file that is on the device but cannot be made into an image is downloaded like a
        // missing one.
        if (file && add(picture, turn, *file, Source::Device)) return Source::Device;
        // Takes out what is stored under this caption, so that no earlier picture is found there
        // during the download.
        view_->images.erase(picture.text);
        m.downloads.fetch(picture.url, view_->scrollView,
                          [self = shared_from_this(), picture, turn](const auto& fetched) {
                              if (fetched) self->add(picture, turn, *fetched, Source::Download);
                          });
        return Source::Download;
    }

    bool add(const PageImage& picture, std::size_t turn, const std::filesystem::path& file, Source source) {
        const Image image = Image::create(view_->containerShift, file);
        if (!image) return false;
        // The image exists and is listed in view_->images before its turn comes, so it has to stay
        // hidden until placeInTurn shows it.
        image.setVisible(false);
        const Table object = m.sandbox.wrap(image).asTable();
        object.set(field::url, picture.url);
        view_->images.set(picture.text, object);
        placeInTurn(image, PictureOptions::parse(picture.text), turn, source);
        return true;
    }

    void placeInTurn(const Image& image, const PictureOptions& options, std::size_t turn, Source source) {
        // If turn 2 is ready while placed_ is still 1, it asks again every second until turn 1 has
        // been placed.
        if (turn != placed_) {
            m.timers.after(kTurnRetry, view_->scrollView,
                           [self = shared_from_this(), image, options, turn, source] {
                               self->placeInTurn(image, options, turn, source);
                           });
            return;
        }
        // Counted before the image is tested, so one that has gone while it waited does not block
        // those after it.
        ++placed_;
        if (!image) return;
        image.setVisible(true);
        image.toFront();
        pose(image, options);
        animate(image, options, source);
    }

    void pose(const Image& image, const PictureOptions& options) const {
        const bool whole = view_->underFullscreenSetting;
        const double fullWidth = whole ? m.screen.sw : view_->width;
        // The smaller ratio keeps the whole picture inside the area: 800 by 400 in an area of 400
        // by 240 gives min(0.5, 0.6) = 0.5. The caption's scale comes on top, so "big" makes it
        // 0.625 and may exceed the area.
        const double fitted = std::min(fullWidth / image.width(), height_ / image.height()) * options.scale;

        // Stretching fits each axis by itself, and so ignores both the proportions and the
        // caption's scale.
        double xScale = options.stretch ? fullWidth / image.width() : fitted;
        const double yScale = options.stretch ? height_ / image.height() : fitted;
        // Wider than the area, so that no edge shows while it pans.
        if (options.pan == PictureOptions::Pan::MovieBack)
            xScale = (fullWidth + panRange(options)) / image.width();
        image.setScale(options.flipX ? -xScale : xScale, options.flipY ? -yScale : yScale);

        const double middle = whole ? m.screen.real_sw / 2 : view_->width / 2 + 2;
        image.setPosition(options.x ? *options.x * view_->width : middle, height_ / 2);
        // The edges need the scaled height, so they come after setScale; they replace only the
        // vertical position.
        if (options.edge == PictureOptions::Edge::Top) image.setY(image.scaledHeight() / 2);
        if (options.edge == PictureOptions::Edge::Bottom) image.setY(height_ - image.scaledHeight() / 2);
        if (options.tint) image.setColor(*options.tint);
    }

    void animate(const Image& image, const PictureOptions& options, Source source) {
        const double home = image.x();
        // A downloaded picture fades in even when its caption asks for no fade.
        if (options.fade != PictureOptions::Fade::None || source == Source::Download) fade(image, options);
        if (options.pulsate) pulsate(image, options);
        if (options.pan != PictureOptions::Pan::None) pan(image, options, home);
    }

    void fade(const Image& image, const PictureOptions& options) {
        const Milliseconds time = slowed(kFadeTime, options);
        // The delay grows before it is used. At normal speed the first fade starts at 700 ms and
        // the second at 1100 ms, just when the first ends.
        appearDelay_ += time;
        TransitionOptions faded{.time = time, .delay = appearDelay_, .alpha = 0, .easing = Easing::InOutQuad};
        // The far end of the fade lies halfway between the picture and the panel's middle: x 100
        // on a width of 400 gives 150. A panning picture gets no such move, because swing drives
        // its x.
        if (options.pan == PictureOptions::Pan::None) faded.x = (image.x() + view_->width / 2) / 2;
        if (options.fade == PictureOptions::Fade::Disappear) {
            m.transitions.to(image, faded);
        } else {
            m.transitions.from(image, faded);
        }
    }

    void pulsate(const Image& image, const PictureOptions& options) {
        image.setAlpha(0);
        m.transitions.to(image, {.time = slowed(kPulseTime, options),
                                 .delay = appearDelay_,
                                 .alpha = 1,
                                 .easing = Easing::ContinuousLoop,
                                 .iterations = TransitionOptions::kForever});
        // A loop never ends, so the next picture waits only this fixed lead and not a whole
        // duration.
        appearDelay_ += kLoopLead;
    }

    // On a panel 600 wide, MovieBack has a range of 10 and swings 5 to each side, starting to the
    // left; Movie has a range of 30 and swings 7.5, starting to the right.
    void pan(const Image& image, const PictureOptions& options, double home) {
        const double direction = options.pan == PictureOptions::Pan::MovieBack ? -1 : 0.5;
        const double offset = panRange(options) * direction / 2;
        const Milliseconds time = slowed(kPanTime, options);
        m.timers.after(appearDelay_, image, [&transitions = m.transitions, image, home, offset, time] {
            // The first move only goes from home to one side and is 300 ms shorter. Even at the
            // smallest slowness, 0.25, it keeps 1250 - 300 = 950 ms.
            swing(transitions, image, home, offset, time - kFirstAnimationDelay, time);
        });
        appearDelay_ += kLoopLead;
    }

    double panRange(const PictureOptions& options) const {
        return 0.05 * view_->width / (options.pan == PictureOptions::Pan::MovieBack ? 3 : 1);
    }

    /// How far a picture moves the text down.
    double roomFor(Source source) const {
        if (view_->fullscreen) return 0.65 * m.screen.sh;
        if (source == Source::Download) return height_;
        const bool belowTitle = m.book.canEdit || view_->id == kFirstPage;
        return height_ - 6 * m.screen.shx + (belowTitle ? 10 * m.screen.swx : 0);
    }

    // Readers see the title only on the first page, and not even there when it is fullscreen.
    bool hidesTitle() const { return !m.book.canEdit && (view_->id != kFirstPage || view_->fullscreen); }

    double areaTop() const {
        if (hidesTitle()) return 0;
        const double belowTitle =
            std::max(1.5 * view_->title.height() + 0.015 * view_->height, 0.1 * m.screen.sw);
        if (view_->id != kFirstPage) return belowTitle;
        return belowTitle + view_->annotation.height() - 0.025 * m.screen.sh;
    }

    void placeArea() const {
        const bool whole = view_->underFullscreenSetting;
        const double width = whole ? m.screen.sw : view_->width + 2;
        const Point shift = view_->content.position();
        view_->imageContainer.setSize(width, height_);
        // The container lies within the content, so the content's own shift is subtracted to reach
        // the intended place on the page.
        view_->imageContainer.setPosition(whole ? m.screen.real_sw / 2 - shift.x : view_->width / 2,
                                          areaTop() + height_ / 2 - shift.y);
        // Moves the origin from the container's centre to its upper left corner, from which pose()
        // counts its positions.
        view_->containerShift.setPosition(-width / 2, -height_ / 2);
        if (hidesTitle()) view_->title.setAlpha(0);
    }

    Main& m;
    const std::shared_ptr<PageView> view_;
    // Members are initialised in the order of their declaration, so this one must stay below m and
    // view_, which it reads.
    const double height_ = areaHeight(m, *view_);
    std::size_t placed_ = 0;
    /// Grows with every animation, so that the pictures come alive one after another.
    Milliseconds appearDelay_ = kFirstAnimationDelay;
};

}  // namespace

void drawPictureArea(Main& m, const std::shared_ptr<PageView>& view) {
    std::make_shared<PictureArea>(m, view)->draw();
}

}  // namespace moon

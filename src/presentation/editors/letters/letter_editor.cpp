/*
 * Draws a text as one node per letter and lets touches and keys edit it. `LetterText` holds the
 * text and its selection, while the screen keeps a parallel row of nodes. An edit changes `text_`
 * first and hands the resulting change to `show`, which patches the nodes, lays them out anew and
 * refills a small text box that picks up the next key. The window holds the open screen weakly;
 * across a relayout `keep` takes a strong hold, and `bringBack` redraws the screen from the state
 * it still has.
 */
#include "presentation/editors/letters/letter_editor.h"

#include <algorithm>

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "presentation/editors/letters/letter_text.h"

namespace moon {
namespace {

constexpr Milliseconds kFlashTime = 300ms;

constexpr Color kPaperColor{1, 0.95, 0.9};
constexpr Color kInkColor{0.25, 0.2, 0.2};
constexpr Color kSelectedColor{1, 0, 0};
constexpr Color kActiveTint = Color::grey(0.5);

}  // namespace

/// The listeners of its nodes keep it alive.
class LetterScreen : public std::enable_shared_from_this<LetterScreen> {
public:
    // `text_` is built from `options_` after the options were moved in, so `options_` must stay
    // declared before `text_`.
    LetterScreen(Main& m, TextEditorOptions options)
        : m(m), options_(std::move(options)), size_(m.scene.size()), text_(options_.text) {}

    // A `shared_ptr` must own the screen before this runs, because drawing calls
    // `shared_from_this`; the constructor could not do this work.
    Group open() {
        group_ = m.zr_interface.newGroupOnLayer(InterfaceKit::kTopLayer);
        lendBackKey();
        draw();
        // The first letter shows the caret, so typing goes there from the start.
        keyBox_.focus();
        return group_;
    }

    bool isOpen() const { return static_cast<bool>(group_); }

    // To be asked before `redraw`, which replaces the key box and loses its focus.
    void noteKeyboard() { hadKeyboard_ = keyBox_.hasFocus(); }

    /// In the same group, which keeps its place in front of what came before it and behind what came after.
    void redraw() {
        size_ = m.scene.size();
        // Read before the children go, since `draw` puts a fresh sheet in place of this one.
        const double scrolled = sheet_.y();
        group_.removeChildren();
        // `draw` inserts the whole text at position 0, so stale nodes left here would end up
        // behind the new ones and break the match with `text_`.
        letters_.clear();
        draw();
        sheet_.setY(scrolled);
        // `draw` coloured the letters for an unscrolled sheet. Which ones are in sight depends on
        // the sheet's y, so that is worked out again.
        colourLetters();
        if (hadKeyboard_) keyBox_.focus();
        // Once the boxes beneath have opened again, each of which takes the key.
        m.timers.after(0ms, group_, [self = shared_from_this()] { self->lendBackKey(); });
    }

private:
    enum class Mode { Select, Scroll };

    double fontSize() const { return 0.04 * size_.width; }

    /// The key cancels the edit, and leaves the page whose box is being edited alone.
    void lendBackKey() {
        // Held weakly, so the key's handler does not itself keep the screen alive.
        m.back.lendTo(group_, [editor = weak_from_this()] {
            if (const auto self = editor.lock()) self->cancel();
        });
    }

    // The order matters: `setMode` tints icons that must exist by then, and `show` needs both the
    // sheet and the key box.
    void draw() {
        inputCover_ = m.zr_interface.coverInputs(group_);
        drawKeyBox();
        drawPaper();
        sheet_ = Group::create(group_);
        drawIcons();
        setMode(mode_);
        show({.inserted = text_.letters().size()});
    }

    void drawKeyBox() {
        keyBox_ = m.zr_interface.newTextBox(
            group_, {.x = -30, .y = 15, .width = 60, .height = 60, .fontSize = 15}, Toolbar::Suppressed);
        keyBox_.onInput([self = shared_from_this()](const InputEvent& event) {
            // `show` refills the box even when the change is empty, so a key without effect leaves
            // no trace and the next one is judged against the expected two letters.
            if (event.phase == InputPhase::Editing) self->show(self->text_.applyKey(event.text));
        });
    }

    void drawPaper() {
        m.zr_interface.newBackdrop(group_, kPaperColor)
            .onTouch([self = shared_from_this()](const TouchEvent& event) {
                self->touchPaper(event);
                return true;
            });
    }

    void drawIcons() {
        const double side = size_.width / 7;
        double x = side / 2;
        // `x` is captured by reference and moves on by one side per call, so the order of the
        // calls is the order on the screen.
        const auto add = [&](std::string_view name, void (LetterScreen::*action)()) {
            const Image icon =
                m.zr_interface.newImage(group_, name, {.x = x, .y = side / 2, .width = side, .height = side});
            icon.onTap([self = shared_from_this(), action] { (*self.*action)(); });
            x += side;
            return icon;
        };
        selectIcon_ = add("images/icon-select.png", &LetterScreen::startSelecting);
        scrollIcon_ = add("images/icon-scroll.png", &LetterScreen::startScrolling);
        copyIcon_ = add("images/icon-copy.png", &LetterScreen::copy);
        pasteIcon_ = add("images/icon-paste.png", &LetterScreen::paste);
        add("images/icon-save.png", &LetterScreen::save);
        add("images/icon-cancel.png", &LetterScreen::cancel);
    }

    Text drawLetter(const std::string& letter) {
        // A line break still gets a node, with empty text, so that an index means the same letter
        // in `letters_` and in `text_`.
        const bool printable = letter != "\n" && letter != "\r";
        const Text node = Text::create(sheet_, {.text = printable ? letter : "",
                                                .anchor = anchor::kLeft,
                                                .fontSize = fontSize(),
                                                .color = kInkColor});
        node.onTouch(
            [self = shared_from_this()](const TouchEvent& event) { return self->touchLetter(event); });
        return node;
    }

    /// Only the letters of the changed range are removed or made.
    void show(const LetterText::Change& change) {
        // `text_` must already hold the edit while `letters_` still matches the text before it.
        const auto first = letters_.begin() + static_cast<std::ptrdiff_t>(change.position);
        const auto last = first + static_cast<std::ptrdiff_t>(change.removed);
        std::for_each(first, last, [](const Text& letter) { letter.remove(); });
        // With position 3, two removed and one inserted, nodes 3 and 4 go, one empty slot opens at
        // 3, and the loop fills it from letter 3 of the new text.
        letters_.insert(letters_.erase(first, last), change.inserted, Text());
        for (std::size_t at = change.position; at < change.position + change.inserted; ++at) {
            letters_[at] = drawLetter(text_.letters()[at]);
        }
        layOut();
        showSelection();
    }

    void layOut() const {
        // The wrap step is taken from the first letter, so there must be one.
        if (letters_.empty()) return;
        std::vector<double> widths(letters_.size());
        std::ranges::transform(letters_, widths.begin(), &Text::width);
        // On a screen 1000 wide, a line may by default grow to 800 before it wraps, the text
        // starts at x 100 and y 200, and a line break steps down by 40.
        const std::vector<Point> places =
            layOutLetters(text_.letters(), widths,
                          {.lineWidth = options_.width.value_or(0.8 * size_.width),
                           .wrapStep = letters_.front().height(),
                           .breakStep = fontSize()});
        for (std::size_t at = 0; at < places.size(); ++at) {
            letters_[at].setPosition(0.1 * size_.width + places[at].x, 0.2 * size_.width + places[at].y);
        }
    }

    void colourLetters() const {
        for (std::size_t at = 0; at < letters_.size(); ++at) {
            const Text& letter = letters_[at];
            const double y = sheet_.y() + letter.y();
            // Letters scrolled up towards the icons or down past 0.8 of the height are hidden. At
            // a width of 1000 the icons are about 143 high and letters vanish above 170.
            const bool inSight = y >= 0.17 * size_.width && y <= 0.8 * size_.height;
            const Color color = text_.isSelected(at) ? kSelectedColor : kInkColor;
            // Set only where it differs, since this runs over the whole text at each scroll
            // movement.
            if (letter.visible() != inSight) letter.setVisible(inSight);
            if (letter.color() != color) letter.setColor(color);
        }
    }

    void showSelection() const {
        colourLetters();
        keyBox_.setText(text_.keyBoxText());
        // The caret goes between the two letters; `applyKey` tells typing, backspace and delete
        // apart by what changes on either side of it.
        keyBox_.setSelection({1, 1});
    }

    bool touchLetter(const TouchEvent& event) {
        // Leaves the touch unclaimed, so that it can go on to the paper, which does the scrolling.
        if (mode_ != Mode::Select) return false;
        const auto position = static_cast<std::size_t>(
            std::find(letters_.begin(), letters_.end(), event.target) - letters_.begin());
        if (event.phase == TouchPhase::Began) {
            // The end stays where the last selection left it until the next phase of this touch
            // sets it. A plain tap thus sets both to the same letter, which makes a cursor.
            text_.selectFrom(position);
        } else {
            text_.selectTo(position);
        }
        showSelection();
        keyBox_.focus();
        return true;
    }

    void touchPaper(const TouchEvent& event) {
        // An empty text has no letter whose touch could bring up the keyboard.
        if (mode_ == Mode::Select && letters_.empty()) keyBox_.focus();
        if (mode_ != Mode::Scroll) return;
        // The first touch only sets the reference. Going from 300 to 280 then moves the sheet by
        // -20.
        if (event.phase != TouchPhase::Began) sheet_.moveBy(0, event.y - lastTouchY_);
        lastTouchY_ = event.y;
        colourLetters();
    }

    void setMode(Mode mode) {
        mode_ = mode;
        selectIcon_.setColor(mode == Mode::Select ? kActiveTint : kWhite);
        scrollIcon_.setColor(mode == Mode::Scroll ? kActiveTint : kWhite);
    }

    void flash(const Image& icon) const {
        icon.setColor(kActiveTint);
        m.timers.after(kFlashTime, icon, [icon] { icon.setColor(kWhite); });
    }

    void startSelecting() { setMode(Mode::Select); }

    void startScrolling() {
        // Without the focus, the key box gets no keys while the text is being scrolled.
        m.scene.dropKeyboardFocus();
        setMode(Mode::Scroll);
    }

    void copy() {
        // A cursor on a letter copies that one letter; a cursor after the last one copies an empty
        // text.
        m.system.copyToClipboard(text_.selectedText());
        flash(copyIcon_);
    }

    void paste() {
        // Where the selection's end lies before its start, `insert` returns an empty change and
        // the text stays as it was.
        show(text_.insert(m.system.clipboardText()));
        flash(pasteIcon_);
    }

    void save() {
        // The listener gets the text while the editor is still open; `cancel` closes first and
        // tells its listener afterwards.
        if (options_.saveListener) options_.saveListener(text_.text());
        close();
    }

    void cancel() {
        close();
        if (options_.cancelListener) options_.cancelListener();
    }

    void close() {
        group_.remove();
        inputCover_.release();
    }

    Main& m;
    TextEditorOptions options_;
    Size size_;
    LetterText text_;
    Mode mode_ = Mode::Select;
    double lastTouchY_ = 0;
    bool hadKeyboard_ = false;

    Group group_;
    /// The inputs of the screen beneath would float over the letters.
    InputCover inputCover_;
    /// Holds the letters, and scrolls.
    Group sheet_;
    // One node for each letter of `text_`, in the same order; `touchLetter` relies on this to turn
    // a node into a position.
    std::vector<Text> letters_;
    TextInput keyBox_;
    Image selectIcon_;
    Image scrollIcon_;
    Image copyIcon_;
    Image pasteIcon_;
};

LetterEditorWindow::LetterEditorWindow(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Top);
}

Group LetterEditorWindow::new_zorna_textbox(TextEditorOptions options) {
    const auto screen = std::make_shared<LetterScreen>(m, std::move(options));
    // Weak, so that the screen goes once its nodes' listeners let go of it.
    open_ = screen;
    return screen->open();
}

void LetterEditorWindow::keep() {
    kept_ = open_.lock();
    // A closed screen may still be referenced somewhere, and must not be drawn again.
    if (kept_ && !kept_->isOpen()) kept_.reset();
    if (kept_) kept_->noteKeyboard();
}

void LetterEditorWindow::bringBack() {
    // `kept_` is emptied at once, but the local pointer holds the screen through `redraw`, which
    // removes the very nodes whose listeners own it.
    if (const std::shared_ptr<LetterScreen> screen = std::exchange(kept_, nullptr)) screen->redraw();
}

}  // namespace moon

/*
 * Draws the slots as a scrolling column of buttons and passes taps on to the callbacks in its
 * Contents. open() stores the contents and draws; each element is appended below the last by
 * moving bottom_, and the panel is fitted around the result. Typing in the field hides and
 * restacks rows without drawing them again. On a change of screen, keep() notes the field and its
 * text, and bringBack() draws everything anew from the same contents.
 */
#include "economy/slots/slots_window.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "core/ui/input_effects.h"
#include "engine/open_book.h"

namespace moon {
namespace {

constexpr int kLayer = 3;
constexpr Milliseconds kFadeTime = 150ms;
constexpr double kHiddenScale = 0.8;

}  // namespace

SlotsWindow::SlotsWindow(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Window);
}

// A window that is fading out is not noted as on show, so bringBack() does not draw it again.
void SlotsWindow::keep() {
    onShow_ = isOpen() && !closing_.pending();
    keptField_.reset();
    if (onShow_ && field_) keptField_ = KeptField{.field = fieldKind_, .typed = input_.text()};
}

void SlotsWindow::bringBack() {
    // Clearing the flag as it is read makes a second call without a keep() between do nothing.
    if (!std::exchange(onShow_, false)) return;
    draw();
    const std::optional<KeptField> kept = std::exchange(keptField_, std::nullopt);
    if (!kept) return;
    openField(kept->field);
    input_.setText(kept->typed);
    // The rows have just been drawn in full, so the filter is applied once more.
    filterSlots(kept->typed);
}

double SlotsWindow::gap() const {
    return 2 * m.screen.shx;
}

double SlotsWindow::buttonWidth() const {
    return 0.8 * m.screen.sw;
}

// The contents and the root must be set before draw(), which reads the first and fills the second.
// The panel is drawn in its final state, and the transition then brings it there from small and
// transparent.
void SlotsWindow::open(Contents contents) {
    contents_ = std::move(contents);
    root_ = m.zr_interface.newGroupOnLayer(kLayer);
    draw();
    m.transitions.from(panel_, {.time = kFadeTime, .scale = kHiddenScale, .alpha = 0});
}

// The root outlives this call by the time of the fade, so isOpen() stays true until the timer has
// run.
void SlotsWindow::close() {
    if (!isOpen() || closing_.pending()) return;
    field_.setVisible(false);
    m.transitions.to(panel_, {.time = kFadeTime, .scale = kHiddenScale, .alpha = 0});
    m.transitions.to(shade_, {.time = kFadeTime, .alpha = 0});
    // The timer holds its own handle to the root, so it removes the group that was fading,
    // whatever root_ refers to by then.
    closing_ = m.timers.after(kFadeTime, [this, root = root_] {
        m.scene.dropKeyboardFocus();
        root.remove();
    });
}

// The slot leaves the contents but not rows_: the layout does not jump now, the next full drawing
// omits the button, and the slot no longer counts towards the next number.
void SlotsWindow::showAsDeleted(const Slot& slot) {
    std::erase(contents_.slots, slot);
    const auto row = std::ranges::find(rows_, slot, &Row::slot);
    if (row != rows_.end()) row->button.disable();
}

// Empties the root but keeps it, so the owner given out by owner() stays the same when the window
// is drawn anew. The order of the calls is the order on screen, and drawPanel() must come last
// because it takes its height from bottom_.
void SlotsWindow::draw() {
    const ScreenMetrics& screen = m.screen;
    root_.removeChildren();
    shade_ = m.zr_interface.newBackdrop(root_, kBlack);
    shade_.setAlpha(0.4);
    list_ = ScrollView::create(
        root_, {.x = screen.centerX, .y = screen.centerY, .width = screen.real_sw, .height = screen.sh});
    addScrollMenuListener(list_);
    panel_ = Group::create(list_, {.x = screen.centerX});
    column_ = Group::create(panel_);
    bottom_ = gap();

    drawTitle();
    if (saving()) {
        createButton_ =
            addButton({.text = m.Rus("Создать сохранение"), .listener = [this] { openField(Field::Name); }})
                .group;
    } else if (contents_.slots.empty()) {
        addText(m.Rus("Сохранения не найдены"), {.width = screen.sw, .fontSize = screen.defaultFontSize});
    }
    drawRows();
    addButton({.text = m.Rus("Закрыть"), .align = Align::Center, .listener = contents_.onClose});
    if (!rows_.empty()) {
        addText(m.Rus("Чтобы удалить сохранение, нажмите и удерживайте его кнопку"),
                {.width = screen.real_sw - 15 * screen.swx, .fontSize = 0.75 * screen.defaultFontSize})
            .setColor(Color::grey(0.1));
    }
    drawPanel();
}

void SlotsWindow::drawTitle() {
    const double width = m.screen.sw;
    title_ = addText(m.Rus(saving() ? "Сохранить прогресс" : "Загрузить прогресс") + ":",
                     {.width = width, .fontSize = m.screen.defaultFontSize});
    // The place is measured from the column's middle: with sw 100 the image is 10 wide at x 30.
    // The title's y is known only after addText() has appended it.
    magnifier_ = m.zr_interface.newImage(
        column_, "detective-md.png",
        {.x = 0.8 * width - width / 2, .y = title_.y(), .width = 0.8 * width / 8, .tint = kBlack});
    if (saving()) click(m.timers, magnifier_);
    magnifier_.onTap([this] { tapMagnifier(); });
}

void SlotsWindow::drawRows() {
    rows_.clear();
    // Remembered so that filterSlots() can stack the visible rows from the same place.
    rowsTop_ = bottom_;
    for (const Slot& slot : contents_.slots) {
        // The listeners copy the slot, since showAsDeleted() may erase it from the contents while
        // the button remains.
        rows_.push_back({slot, addButton({.text = slot.name,
                                          .listener = [this, slot] { contents_.onChoose(slot); },
                                          .longTapListener = [this, slot] { contents_.onLongPress(slot); },
                                          .list = list_})});
    }
}

void SlotsWindow::drawPanel() {
    const double height = bottom_;
    Rect::create(panel_, {.width = m.screen.real_sw - 10 * m.screen.swx,
                          .height = height,
                          .fill = Gradient{Color::grey(0.8), Color::grey(0.6), Direction::Right}})
        .toBack();
    // Puts the column's top on the panel's top edge, as the panel's origin is its centre.
    column_.setY(-height / 2);
    // A short panel is centred, a tall one starts one gap below the top and scrolls. With centerY
    // 400 and gap 10, a height of 600 gives 400, while 1000 gives 510, so the top edge is at 10.
    panel_.setY(std::max(m.screen.centerY, gap() + height / 2));
    list_.setScrollHeight(height + 2 * gap());
}

Text SlotsWindow::addText(const std::string& text, TextOptions look) {
    look.text = text;
    look.align = Align::Center;
    look.color = kBlack;
    const Text added = Text::create(column_, look);
    append(added, added.height());
    return added;
}

WindowButton SlotsWindow::addButton(WindowButtonOptions options) {
    options.width = buttonWidth();
    const WindowButton button = drawButtonForBookmarksMenu(m, column_, options);
    append(button.group, button.height);
    return button;
}

// Nodes are placed by their centre. With bottom_ 10, gap 10 and height 40, the node goes to y 30
// and the next begins at 60.
void SlotsWindow::append(const Node& node, double height) {
    node.setY(bottom_ + height / 2);
    bottom_ += height + gap();
}

void SlotsWindow::tapMagnifier() {
    if (field_) {
        closeField();
    } else {
        openField(Field::Search);
    }
}

void SlotsWindow::openField(Field field) {
    if (field_) return;
    const double width = buttonWidth();
    const double height = title_.height() + gap();
    const double placeOfCreateButton = title_.height() + 2 * gap() + height / 2;
    // When saving, the field takes the place of the create button: with title height 40 and gap 10
    // it is 50 high and centred at 85. When loading, it sits at 34, over the title that is hidden
    // below.
    field_ = Group::create(column_, {.y = saving() ? placeOfCreateButton : 0.4 * placeOfCreateButton});
    fieldKind_ = field;

    const TextInput input = input_ = m.zr_interface.newTextBox(field_,
                                                               {.x = -width / 2,
                                                                .width = 0.7 * width,
                                                                .height = height,
                                                                .anchor = anchor::kLeft,
                                                                .fontSize = 1.1 * m.screen.fontSize},
                                                               Toolbar::Suppressed);
    input.onInput([this, input](const InputEvent& event) {
        // Trims the text to what a key with the next number can hold. The filter then uses the
        // trimmed text, also while a name is being typed.
        input.setText(fitSlotName(m.book.storyName(), nextSlotNumber(contents_.slots), event.text));
        if (event.phase == InputPhase::Editing) filterSlots(input.text());
    });
    input.focus();

    // When loading, typing alone filters the rows, so no confirming button is drawn.
    if (!saving()) {
        title_.setVisible(false);
        magnifier_.setVisible(false);
        return;
    }
    createButton_.setVisible(false);
    const auto confirm = [this, input, field] {
        if (field == Field::Search) return filterSlots(input.text());
        m.scene.dropKeyboardFocus();
        // An empty text is passed on too; nameSlot later gives it the default name.
        contents_.onCreate(input.text());
    };
    // With width 200 the input spans -100 to 40 and the button 50 to 100, which leaves 10 between
    // them.
    const double okWidth = 0.25 * width;
    drawButtonForBookmarksMenu(
        m, field_, {.text = m.Rus("Ок"), .width = okWidth, .align = Align::Center, .listener = confirm})
        .group.setX((width - okWidth) / 2);
}

// Reached only through the magnifier, which is hidden while the field is open for loading, so the
// create button exists here. The empty filter brings all rows back.
void SlotsWindow::closeField() {
    field_.remove();
    createButton_.setVisible(true);
    filterSlots("");
}

// Hidden rows take up no room: the visible ones close up from rowsTop_, while the panel and what
// stands below the rows keep their places.
void SlotsWindow::filterSlots(std::string_view text) const {
    double top = rowsTop_;
    for (const auto& [slot, button] : rows_) {
        button.group.setVisible(matchesSearch(slot, text));
        if (!button.group.visible()) continue;
        button.group.setY(top + button.height / 2);
        top += button.height + gap();
    }
}

}  // namespace moon

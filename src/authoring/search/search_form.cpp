/*
 * Lays the search form out to fit the screen and reads it back as search parameters. The boxes are
 * stacked down from the top edge and the buttons up from the bottom one; the switches are drawn
 * last, because they stand halfway between the two. Reading the form turns empty boxes into absent
 * parameters. When the screen is drawn anew, the typed text comes from what was noted beforehand
 * and the switches from the old form.
 */
#include "authoring/search/search_form.h"

#include <algorithm>
#include <utility>

#include "core/core.h"
#include "core/main.h"
#include "core/ui/typed_inputs.h"

namespace moon {
namespace {

constexpr int kSwitchFrame = 100;
// The 3 to 1 proportion of these two gives the height of a button once its width is known.
constexpr int kButtonFrameWidth = 300;
constexpr int kButtonFrameHeight = 100;

/// The column that the form fills.
struct Column {
    // A real_sw of 1000 gives a width of 900, and left then lies 450 before centerX.
    explicit Column(const ScreenMetrics& screen)
        : width(0.9 * screen.real_sw), left(screen.centerX - width / 2), gap(1.5 * screen.shx) {}

    // Has to stay declared before left, which is computed from it: members are initialised in the
    // order of their declaration.
    double width;
    double left;
    /// Between one row and the next.
    double gap;
};

/// Gives the top of the buttons, which stand at the bottom of the screen.
double drawButtons(Main& m, const Group& parent, const SearchForm::Buttons& actions) {
    struct Entry {
        std::string_view sheet;
        Callback action;
    };
    const Entry restore{"restore-button.png", actions.restore};
    const Entry help{"help-button.png", actions.help};
    const Entry close{"close-button.png", actions.close};
    const Entry search{"search-button.png", actions.search};
    using Rows = std::vector<std::vector<Entry>>;
    // The row listed first stands lowest on the screen.
    const Rows fromBottom =
        m.screen.landscape() ? Rows{{restore, help, close, search}} : Rows{{restore, close}, {help, search}};

    const Column column(m.screen);
    double top = m.screen.sh;
    for (const auto& row : fromBottom) {
        // In a column 900 wide, a row of two has cells of 450 and buttons of 427.5 by 142.5. A row
        // of four has cells of 225, so its buttons come out half as large.
        const double cell = column.width / static_cast<double>(row.size());
        const double width = 0.95 * cell;
        const double height = width * kButtonFrameHeight / kButtonFrameWidth;
        // Moved up before the row is drawn, so that after the loop it is the upper edge of the
        // highest row. A gap also remains below the lowest one.
        top -= column.gap + height;
        double x = column.left + cell / 2;
        for (const Entry& entry : row) {
            const ImageSheet sheet{m.zr_interface.picture(entry.sheet), kButtonFrameWidth,
                                   kButtonFrameHeight};
            SheetButton::create(parent, {.sheet = sheet,
                                         .x = x,
                                         .y = top,
                                         .width = width,
                                         .height = height,
                                         .anchor = anchor::kTop,
                                         .onRelease = entry.action});
            x += cell;
        }
    }
    return top;
}

// Line breaks are left as a bare "\n", which the search matches against both kinds in a page's
// text. Spaces are content: a box that holds just one is not empty.
std::optional<std::string> contentOf(const TextInput& box) {
    std::string text = box.text();
    std::erase(text, '\r');
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

SearchForm::SearchForm(Main& m, const Group& parent, const Buttons& buttons) : parent_(parent) {
    const double tile = std::min(m.screen.real_sw, m.screen.sh);
    m.zr_interface.newBackdrop(parent, Tiles{m.zr_interface.picture("search-background.jpg"), tile, tile});
    drawBoxes(m, parent);
    const double buttonsTop = drawButtons(m, parent, buttons);
    // If the last box ends at 700 and the buttons begin at 900, the switches get 800.
    drawSwitches(m, parent, (blocks_.y() + blocks_.height() + buttonsTop) / 2);
}

SearchParams SearchForm::params() const {
    // Separators alone, such as ", ,", give no names and therefore no filter, just like an empty
    // box.
    std::vector<std::string> blocks = blockNamesIn(blocks_.text());
    // An empty replacement box asks for counting, so the form has no way to ask for a replacement
    // by nothing. A missing sample becomes empty text, which the screen refuses before it
    // searches.
    return {.sample = contentOf(sample_).value_or(""),
            .replace = contentOf(replacement_),
            .partMatch = !wholeWords_.isOn(),
            .ignorePageText = ignorePages_.isOn(),
            .ignoreAnswers = ignoreAnswers_.isOn(),
            .keysPages = contentOf(pages_),
            .keysAnswers = contentOf(answers_),
            .keysBlocks = blocks.empty() ? std::nullopt : std::optional(std::move(blocks))};
}

// Reads the old switches, so the old form's group must not be removed until this returns.
void SearchForm::takeOver(const SearchForm& old, const TypedInputs& typed) const {
    typed.restoreInto(parent_);
    wholeWords_.setOn(old.wholeWords_.isOn());
    ignorePages_.setOn(old.ignorePages_.isOn());
    ignoreAnswers_.setOn(old.ignoreAnswers_.isOn());
}

void SearchForm::drawBoxes(Main& m, const Group& parent) {
    const Column column(m.screen);
    double bottom = 0;
    // Each call puts its box one gap below the previous one, so the order of the calls is the
    // order on the screen.
    const auto add = [&](std::string placeholder, double height) {
        const double top = bottom + column.gap;
        bottom = top + height;
        // The boxes float above all drawing, so each would cover the toolbar of the next.
        return m.zr_interface.newTextBox(parent,
                                         {.x = column.left,
                                          .y = top,
                                          .width = column.width,
                                          .height = height,
                                          .anchor = anchor::kTopLeft,
                                          .fontSize = m.screen.fontSize,
                                          .placeholder = std::move(placeholder)},
                                         Toolbar::Suppressed);
    };
    // On a screen 1500 high the two tall boxes take 315 each and the three low ones 100 each, 930
    // in all without the gaps.
    const double tall = 0.21 * m.screen.sh;
    const double low = m.screen.sh / 15;
    sample_ = add(m.Rus("Введите образец поиска сюда."), tall);
    replacement_ = add(m.Rus("Текст для замены. Для поиска оставьте пустым."), tall);
    pages_ = add(m.Rus("Страницы или диапазоны страниц. Например: 1, 3, 10-20"), low);
    answers_ = add(m.Rus("Ответы или диапазоны ответов. Например: 1-3, 9, 5"), low);
    // Has to be the last box: the constructor takes its lower edge as the end of them all.
    blocks_ = add(m.Rus("Блоки text, lua_do и др."), low);
}

void SearchForm::drawSwitches(Main& m, const Group& parent, double y) {
    const Column column(m.screen);
    const double cell = column.width / 3;
    const double side = 0.07 * std::min(m.screen.real_sw, m.screen.sh);
    const double labelStart = 1.15 * side;
    double left = column.left;
    const auto add = [&](std::string label) {
        // Takes the left edge of this cell and moves on to the next cell in one step.
        const double x = std::exchange(left, left + cell);
        Text::create(parent, {.text = std::move(label),
                              .x = x + labelStart,
                              .y = y,
                              .width = cell - labelStart,
                              .anchor = anchor::kLeft,
                              .fontSize = 0.4 * side});
        return Switch::create(parent,
                              {.sheet = {m.zr_interface.picture("checkbox.png"), kSwitchFrame, kSwitchFrame},
                               .x = x,
                               .y = y,
                               .width = side,
                               .height = side,
                               .anchor = anchor::kLeft});
    };
    wholeWords_ = add(m.Rus("Полное совпадение"));
    ignorePages_ = add(m.Rus("Игнорировать страницы"));
    ignoreAnswers_ = add(m.Rus("Игнорировать ответы"));
    // Whole words are the default, and takeOver() may overrule it afterwards.
    wholeWords_.setOn(true);
}

}  // namespace moon

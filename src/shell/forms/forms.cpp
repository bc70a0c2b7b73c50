/*
 * Puts forms into the main menu's group, remembers how to draw the latest one again, and runs the
 * book search and the renaming of the open book. `open` prepares the surroundings and then relies
 * on `newForm`, which the rename window uses directly because it leads back to a page. A form
 * counts as being on show while its group is still the main menu's group, and the relayout and the
 * renaming both test that before they act.
 */
#include "shell/forms/forms.h"

#include "core/core.h"
#include "core/main.h"
#include "core/ui/typed_inputs.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "script/text.h"
#include "shell/busy_lock.h"
#include "shell/main_menu.h"
#include "shell/menus/left_menu.h"

namespace moon {

Form Forms::open(Callback drawAgain) {
    m.catalogue.refreshBooksGroup();
    m.back.install([this] { m.mainMenu.showMainMenu(); });
    // The side menu of the main menu, which the form stands for: one of a book would act on the book
    // beneath, and bring its pages under the form.
    m.side_menu.applyLayout(MenuLayout::ShowBestBooks);
    return newForm(std::move(drawAgain));
}

// newMenuGroup slides out whatever stood there and makes the new group the main menu's own, so
// `shown_` and `menuGroup` are equal until another screen takes over.
Form Forms::newForm(Callback drawAgain) {
    shown_ = m.mainMenu.newMenuGroup();
    drawAgain_ = std::move(drawAgain);
    return {m, shown_};
}

Forms::Forms(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Screen);
}

void Forms::keep() {
    // Cleared first, so that bringBack does nothing when no form is on show.
    kept_.reset();
    if (shown_ && shown_ == m.mainMenu.menuGroup) kept_ = TypedInputs::of(shown_);
}

void Forms::bringBack() {
    const std::optional<TypedInputs> typed = std::exchange(kept_, std::nullopt);
    if (!typed) return;
    shown_.remove();
    // Drawing replaces the member.
    const Callback draw = drawAgain_;
    draw();
    // By now `shown_` is the new group: the drawing went through newForm, which replaced it.
    typed->restoreInto(shown_);
}

void Forms::addMainMenuButton(const Form& form, double y) {
    form.button(m.Rus("Главное меню"), y, [this] { m.mainMenu.showMainMenu(); });
}

// An empty hold is for callers that have taken nothing.
void Forms::alertError(std::string message, BusyHold hold) {
    m.alerts.showAlert(m.Rus("Ошибка"), std::move(message), {m.Rus("OK")});
    m.busy.lockOut(hold);
}

void Forms::showSearchWindow() {
    const Form form = open([this] { showSearchWindow(); });
    const TextInput number =
        form.field(m.Rus("Введите номер квеста"), 12,
                   {.height = 10 * m.screen.shx, .type = InputType::Number, .align = Align::Center});
    const Callback find = [this, number] { findBook(number); };
    onSubmit(number, find);
    form.button(m.Rus("Найти"), 25, find);
    addMainMenuButton(form, 40);
}

void Forms::findBook(const TextInput& number) {
    const auto book = toBookId(cleanText(number));
    // Nothing has been taken yet, so no wait is freed.
    if (number.text().size() < 2 || !book) return alertError(m.Rus("Введите номер квеста."), {});
    m.launcher.loadExactQuestWithoutInfo(*book);
}

void Forms::showRenameWindow() {
    const ScreenMetrics& screen = m.screen;
    const Form form = newForm([this] { showRenameWindow(); });
    renameWindow_ = form.group();
    // The reader returns to the page that was open, not to the main menu. The test makes the
    // action do nothing once the window has given way.
    m.back.install([this] {
        if (!renameWindow_) return;
        renameWindow_.remove();
        m.pipeline.showPageNew(AskedBy::Reader, {.id = m.book.currentPage});
    });
    const TextInput box = m.zr_interface.newTextBox(renameWindow_,
                                                    {.text = m.book.name,
                                                     .x = screen.sw / 2,
                                                     .y = 30 * screen.shx,
                                                     .width = 85 * screen.swx,
                                                     .height = 30 * screen.shx,
                                                     .fontSize = 2 * screen.fontSize},
                                                    Toolbar::Suppressed);
    form.button(m.Rus("Сохранить название"), 7, [this, box] { rename(box.text()); });
}

void Forms::giveWayToPage() {
    // Emptied before the slide ends, so a tap on the button or the back action during the slide
    // finds no window.
    renameWindow_ = {};
    if (shown_ && shown_ == m.mainMenu.menuGroup) m.mainMenu.slideMenuOut();
}

void Forms::rename(const std::string& name) {
    // Stops a second tap while the window slides away, and one that comes after another form has
    // taken the group's place.
    if (!renameWindow_ || renameWindow_ != m.mainMenu.menuGroup) return;
    // A title of blanks would read as a damaged file at the next start.
    if (isBlank(name)) return m.dialogs.showError(m.Rus("Название слишком короткое."));
    m.book.name = name;
    m.stories.saveStoryToServer();
    m.storage.saveData(m.book.key(book_key::name), name);
    // The window gives way before the page is drawn, so the two do not share the screen as equals:
    // the group is already on its way out.
    giveWayToPage();
    m.pipeline.showPageNew(AskedBy::Reader, {.id = m.book.currentPage});
}

}  // namespace moon

/*
 * Handles taps on a drawn tile: a tap on the front brings up the action buttons for four seconds,
 * and a button starts reading or editing, or asks before a deletion. The buttons are made along
 * with the tile and stay transparent until `showButtons` brings them in. The timer `buttonsShown_`
 * is the shared state: while it is pending, further taps on the front change nothing, and a button
 * that was pressed stays up.
 */
#include "core/core.h"
#include "core/main.h"
#include "economy/collection.h"
#include "engine/progress.h"
#include "online/catalogue/book_tile.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "script/tables.h"
#include "shell/main_menu.h"

// What a tile does when it is tapped.
namespace moon {
namespace {

constexpr Milliseconds kButtonsStay = 4000ms;
constexpr Milliseconds kButtonEntrance = 300ms;
constexpr Milliseconds kFadeBehindBook = 500ms;
constexpr double kSwell = 1.05;

}  // namespace

void BookTile::drawButtons() {
    const Image read = m.zr_interface.newImage(root_, "read.png", {.width = 0.95 * front_.width()});
    // Measured from the middle of the front: with a front 280 high and a button of 50 this gives
    // 110. The write button then goes one button height higher, at 60.
    read.setY(front_.height() / 2 - 0.6 * read.height());
    // Added first, because `showButtons` picks the front of the list for its pulsing.
    addButton(Action::Read, read);
    if (mode_ == TileMode::Author) {
        addButton(Action::Write,
                  m.zr_interface.newImage(root_, "write.png",
                                          {.y = read.y() - read.height(), .width = read.width()}));
    }
    if (mode_ == TileMode::Collection) {
        const Image erase = m.zr_interface.newImage(root_, "deleteFromCollectionButton.png");
        const double scale = m.screen.sh / 1450;
        erase.setSize(scale * erase.width(), scale * erase.height());
        // The smaller y is the higher place, so the delete button moves up whenever its usual
        // place would overlap the read button.
        erase.setY(std::min(0.24 * front_.center().y, read.y() - (read.height() + erase.height()) / 2));
        addButton(Action::Delete, erase);
    }
}

void BookTile::addButton(Action action, const Image& picture) {
    picture.setAlpha(0);
    picture.onTap([self = shared_from_this(), action, picture] { self->press(action, picture); });
    buttons_.push_back(picture);
}

void BookTile::tap() {
    if (entry_.id == CatalogueEntry::kNewBookId) return m.catalogue.startNewBook();
    if (!buttonsShown_.pending()) showButtons();
}

void BookTile::showButtons() {
    m.transitions.to(book_, {.time = 100ms, .scale = kSwell});
    m.transitions.to(shadow_, {.time = 100ms, .scale = kSwell * kSwell, .alpha = 0.5});
    for (const Image& button : buttons_) {
        // A fade-out from `hideButtons` may still be running and would work against the entrance.
        m.transitions.cancel(button);
        button.setScale(0.5);
        m.transitions.to(button,
                         {.time = kButtonEntrance, .scale = 1, .alpha = 1, .easing = Easing::OutBack});
    }
    // Waits out the entrance, since both change the scale.
    m.transitions.to(
        buttons_.front(),
        {.time = 1200ms, .delay = kButtonEntrance, .scale = 0.9, .easing = Easing::ContinuousLoop});
    buttonsShown_ = m.timers.after(kButtonsStay, book_, [self = shared_from_this()] { self->hideButtons(); });
}

void BookTile::hideButtons() {
    m.transitions.to(book_, {.time = 200ms, .scale = 1});
    m.transitions.to(shadow_, {.time = 200ms, .scale = 1, .alpha = 1});
    for (const Image& button : buttons_) {
        m.transitions.to(button, {.time = 500ms, .scale = 0.75, .alpha = 0, .easing = Easing::InBack});
    }
}

void BookTile::press(Action action, const Image& button) {
    // The colour doubles as the pressed flag: it is grey for 300 ms after a press, and further
    // taps in that time are ignored.
    const bool pressedAlready = button.color() != kWhite;
    if (pressedAlready) return;
    book_.setScale(0.9);
    m.timers.after(100ms, book_, [book = book_] { book.setScale(1); });
    m.transitions.cancel(button);
    button.setAlpha(1);
    button.setScale(1.2);
    button.setColor(Color::grey(0.25));
    m.timers.after(300ms, button, [self = shared_from_this(), button] {
        button.setScale(1);
        button.setColor(kWhite);
        // The four seconds may have run out during the press, which cancelled this button's own
        // fade, so the hiding is repeated.
        if (!self->buttonsShown_.pending()) self->hideButtons();
    });
    action == Action::Delete ? askToDelete() : open(action);
}

void BookTile::open(Action action) {
    m.progress.stopEffects();
    if (mode_ == TileMode::Author) m.catalogue.lastAllBooksCommand = ListCommand::MyBooks;
    m.catalogue.getOutbooksGroup(kFadeBehindBook);
    m.launcher.launchBook({.v = entry_, .editing = action == Action::Write});
}

void BookTile::askToDelete() {
    // Captures the book's number and not the tile, so the answer does not depend on the tile still
    // being there.
    const auto erase = [&m = m, book = entry_.id] {
        m.collection.deleteBookFromCollection(book);
        if (table::count(m.profile.boughtBooks()) > 0) return m.mainMenu.readBoughtBooksFunc();
        m.mainMenu.showMainMenu();
    };
    m.dialogs.showMessage({.header = m.Rus("Удалить квест из коллекции?"),
                           .text = m.Rus("Вы уверены, что хотите удалить квест \"") + entry_.name + "\" (" +
                                   std::to_string(entry_.id) + m.Rus(") из коллекции?"),
                           .answers = {{.text = m.Rus("Да"), .afterClose = erase}, {.text = m.Rus("Нет")}}});
}

}  // namespace moon

// Writing the open book's pages to the device.
#include "core/core.h"
#include "engine/book_files.h"
#include "engine/parted_list.h"
#include "engine/stories.h"

namespace moon {
namespace {

/// How long an author may go without an upload before being reminded.
constexpr Seconds time_for_autosave{900};

}  // namespace

void Stories::saveStory(Save kind) {
    if (in_.book.loaded() != Loaded::Whole) return;
    remindToUpload();
    unsaved_ = true;

    const Milliseconds now = in_.core.platform.clock.elapsed();
    const Milliseconds wait = lastSave_ ? *lastSave_ + Balance::saveDelay - now : 0ms;
    if (kind == Save::Hard || wait <= 0ms) return writePages(kind);
    if (pendingSave_.pending()) return;
    pendingSave_ =
        in_.core.platform.timers.after(wait, in_.book.lifetime(), [this] { writePages(Save::Timed); });
}

/// Scripts change pages without marking them, so a save that is pending as the book is left, or the
/// app may go, compares every part with its file.
void Stories::checkSaveTimers() {
    if (!unsaved_) return;
    in_.book.whatPartShouldISave.markAll();
    writePages(Save::Timed);
}

void Stories::writePages(Save kind) {
    pendingSave_.cancel();
    lastSave_ = in_.core.platform.clock.elapsed();

    PartedList files = in_.files.listOf(*in_.book.bookId());
    ChangedParts& changed = in_.book.whatPartShouldISave;
    unsaved_ = !files.write(in_.book.pages().table(),
                            {.everyPart = kind == Save::Hard, .changedParts = changed.parts()});
    // After a failure the next write tries every marked part again.
    if (!unsaved_) changed.clear();
    if (unsaved_ && in_.book.canEdit) {
        in_.core.dialogs.showError(
            in_.core.Rus("Не удалось сохранить квест на устройстве. Проверьте, есть ли свободное место."));
    }
}

void Stories::remindToUpload() {
    const Clock& clock = in_.core.platform.clock;
    if (!in_.book.canEdit || clock.sinceEpoch() - last_time_saved <= time_for_autosave) return;

    const auto upload = [this, book = in_.book.lifetime()] {
        if (!book.gone() && in_.book.canEdit && in_.ports.shell.isntLocked()) saveStoryToServer();
    };
    const auto postpone = [this, &clock] { last_time_saved = clock.sinceEpoch(); };
    Translator& Rus = in_.core.Rus;
    in_.core.alerts.showAlert(Rus("Сохранить?"),
                              Rus("Вы давно не сохраняли квест на сервер. Хотите сохранить?"),
                              {{Rus("Сохранить"), upload}, {Rus("Отмена"), postpone}});
}

}  // namespace moon

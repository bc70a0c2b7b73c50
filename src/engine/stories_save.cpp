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

/// Scripts change pages without marking them, so as the book is left, or the app may go, a save that
/// is pending, or one that wrote only the marked parts, compares every part with its file.
void Stories::checkSaveTimers() {
    if (!unsaved_ && !uncompared_) return;
    in_.book.whatPartShouldISave.markAll();
    writePages(Save::Timed);
}

void Stories::writePages(Save kind) {
    pendingSave_.cancel();
    lastSave_ = in_.core.platform.clock.elapsed();

    PartedList files = in_.files.listOf(*in_.book.bookId());
    // An author hears of a failure below; a reader, of the first failed save of all.
    std::optional<Storage::FailureToldByCaller> toldHere;
    if (in_.book.canEdit) toldHere.emplace(in_.core.storage);
    ChangedParts& changed = in_.book.whatPartShouldISave;
    const std::optional<std::set<int>> parts = changed.parts();
    unsaved_ =
        !files.write(in_.book.pages().table(), {.everyPart = kind == Save::Hard, .changedParts = parts});
    // After a failure the next write tries every marked part again.
    if (!unsaved_) changed.clear();
    // What a script changed in the parts left alone is still to be compared.
    uncompared_ = parts.has_value() || (uncompared_ && unsaved_);
    if (unsaved_ && in_.book.canEdit) {
        in_.core.dialogs.showError(
            in_.core.Rus("Не удалось сохранить квест на устройстве. Проверьте, есть ли свободное место."));
    }
}

void Stories::remindToUpload() {
    const Clock& clock = in_.core.platform.clock;
    if (!in_.book.canEdit || clock.sinceEpoch() - last_time_saved <= time_for_autosave) return;

    const auto upload = [this, book = in_.book.lifetime()] {
        if (book.gone() || !in_.book.canEdit) return;
        if (const BusyHold hold = in_.ports.shell.isntLocked()) saveStoryToServer({}, hold);
    };
    const auto postpone = [this, &clock] { last_time_saved = clock.sinceEpoch(); };
    Translator& Rus = in_.core.Rus;
    in_.core.alerts.showAlert(Rus("Сохранить?"),
                              Rus("Вы давно не сохраняли квест на сервер. Хотите сохранить?"),
                              {{Rus("Сохранить"), upload}, {Rus("Отмена"), postpone}});
}

}  // namespace moon

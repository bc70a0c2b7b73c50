/*
 * Decides whether a reader is offered a download of the book's images and sounds. It counts both
 * kinds, asks the downloader which are incomplete, and then returns a prompt, starts a background
 * download or does nothing.
 */
#include "presentation/answers/list/content_check.h"

#include "core/core.h"
#include "engine/engine.h"

namespace moon {
namespace {

void warnOfOldAndroid(Core& core) {
    core.dialogs.showMessage({
        .header = core.Rus("Предупреждение"),
        .text =
            core.Rus("Ваша версия Android ниже рекомендуемой. Чтобы избежать критических ошибок, пожалуйста, "
                     "нажмите на кнопку скачивания ниже и дождитесь окончания загрузки."),
    });
}

}  // namespace

std::optional<BookContentPrompt> checkBookContent(Engine& engine, const ShowPageOptions& options) {
    Core& core = engine.core;
    Downloads& downloads = engine.downloads;
    const bool oldAndroid = core.edition.isOldAndroid();
    // An unset variable counts as 0. Any other value turns the check off, except on an old
    // Android, where it goes on regardless.
    if (!oldAndroid && engine.variables.global(sysvar::noDownload).orElse(0) != Value(0)) return std::nullopt;

    const int images = downloads.howManyImagesOrSoundsInCurrentPages(ContentKind::Images);
    // With music disabled the count is zero, so sounds are never reported missing.
    const int sounds =
        core.profile.disableMusic() ? 0 : downloads.howManyImagesOrSoundsInCurrentPages(ContentKind::Sounds);
    BookContentPrompt missing{.noteFirst = engine.variables.isOn(sysvar::fullscreen_on_first_page)};
    // The figure is the full count, not the number of missing files. With 12 images incomplete and
    // 3 sounds complete, images is 12 and sounds stays empty.
    if (images > 0 && !downloads.checkLoadingPicturesOrSounds(ContentKind::Images)) missing.images = images;
    if (sounds > 0 && !downloads.checkLoadingPicturesOrSounds(ContentKind::Sounds)) missing.sounds = sounds;
    // The show after a download offers nothing, but its misses count: a dead link is offered only once.
    if (options.dontCheckLoadPicturesOrSounds || (!missing.images && !missing.sounds)) return std::nullopt;

    // Looks at what the book holds, not at what is missing, and comes before the test for the
    // default book, which therefore gets a prompt here too.
    if (oldAndroid && images > 0 && sounds > 0) {
        warnOfOldAndroid(core);
        return missing;
    }
    if (engine.book.bookId() != core.run.DEFAULT_BOOK_FOR_QUESTS) return missing;
    // This book fetches in the background. Offline, the reader reads on without the files.
    if (options.noAutoDownload) return std::nullopt;
    // Requests just the kinds found missing above.
    downloads.downloadAllImagesOrSoundsFromCurrentPages(
        {.downloadImages = missing.images.has_value(), .downloadSounds = missing.sounds.has_value()});
    return std::nullopt;
}

}  // namespace moon

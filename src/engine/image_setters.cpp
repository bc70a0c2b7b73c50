/*
 * Downloads a picture from an address, measures the file and only then records the link. The
 * cover, page image and background share one path, steered by a BookPicture: the download starts,
 * page 1 is shown at once, and the check runs when the file has arrived. The picture of a single
 * page takes another path, which shows that page again only after the download has ended. Both tie
 * their callbacks to the lifetime of the open book.
 */
#include "engine/image_setters.h"

#include <algorithm>

#include "core/core.h"
#include "core/ls.h"
#include "engine/downloads.h"
#include "engine/pipeline.h"
#include "engine/stories.h"

namespace moon {
namespace {

constexpr std::string_view kTrialFile = "tempImage";
constexpr std::string_view kTooLarge =
    "Слишком большое изображение. Используйте изображение 720 х 460 пикселей.";
constexpr double kLargestSide = 1000;
constexpr int kMostUsedImages = 50;

// The match is exact and the order matters: 250 by 340 fits, 340 by 250 does not.
bool isCoverSize(Size size) {
    return size.width == 250 && size.height == 340;
}
// The limit itself is excluded: a longer side of 999 fits, one of 1000 does not.
bool isBelowLargest(Size size) {
    return std::max(size.width, size.height) < kLargestSide;
}

// A new link goes to the front and the last ones drop off: with 50 known, a new one makes 51 and
// the 50th is removed. A link that is already listed keeps its place.
void rememberImage(const Table& usedImages, const std::string& link) {
    const Values known = usedImages.values();
    if (std::ranges::find(known, Value(link)) == known.end()) usedImages.insert(1, link);
    while (usedImages.size() > kMostUsedImages) usedImages.remove(usedImages.size());
}

}  // namespace

/// How the setters of the cover, the page image and the background differ. The texts are Russian.
struct ImageSetters::BookPicture {
    // Decides on the measured size, before anything of the book is changed.
    bool (*fits)(Size);
    // Records the link and saves. It also runs with an empty link, without any download or check.
    void (ImageSetters::*take)(const std::string& link);
    std::string_view header;
    std::string_view started;
    std::string_view accepted;
    std::string_view refused;
};

void ImageSetters::loadAndCheckCover(const std::string& link) {
    static constexpr BookPicture kCover{
        .fits = isCoverSize,
        .take = &ImageSetters::setCover,
        .header = "Новая обложка",
        .started =
            "Новая обложка загружается. Как только она будет готова к использованию, вы получите "
            "уведомление.",
        .accepted = "Обложка успешно загружена.",
        .refused = "Неправильный размер. Используйте изображение строго 250 х 340 пикселей.",
    };
    loadAndCheck(kCover, link);
}

void ImageSetters::loadAndCheckPage(const std::string& link) {
    static constexpr BookPicture kPageImage{
        .fits = isBelowLargest,
        .take = &ImageSetters::setPageImage,
        .header = "Новые страницы",
        .started =
            "Новые страницы загружаются. Как только они будут готовы к использованию, вы получите "
            "уведомление.",
        .accepted = "Страницы успешно загружены.",
        .refused = kTooLarge,
    };
    loadAndCheck(kPageImage, link);
}

void ImageSetters::loadAndCheckBg(const std::string& link) {
    static constexpr BookPicture kBackground{
        .fits = isBelowLargest,
        .take = &ImageSetters::setBackground,
        .header = "Новый фон",
        .started =
            "Новый фон загружается. Как только он будет готов к использованию, вы получите уведомление.",
        .accepted = "Фон успешно загружен.",
        .refused = kTooLarge,
    };
    loadAndCheck(kBackground, link);
}

// Unlike the other two pictures, the cover is not written into page 1. The profile and the book's
// own storage key both get the link before the save to the server is asked for.
void ImageSetters::setCover(const std::string& link) {
    in_.core.profile.cover.set(link);
    in_.core.storage.saveData(in_.book.key(book_key::coverToUpload), link);
    in_.stories.saveStoryToServer();
}

// The book marks the part of page 1 as changed when it records the link, so an ordinary save is
// enough here and in setBackground.
void ImageSetters::setPageImage(const std::string& link) {
    in_.book.setPageImgOfOpenedBook(link);
    in_.stories.saveStory();
}

void ImageSetters::setBackground(const std::string& link) {
    in_.book.setBgImgOfOpenedBook(link);
    in_.stories.saveStory();
}

void ImageSetters::loadAndCheck(const BookPicture& picture, const std::string& link) {
    Core& core = in_.core;
    in_.pipeline.goAway();
    // An empty address leaves nothing to fetch or measure, so the picture is removed right away.
    if (link.empty()) {
        (this->*picture.take)(link);
    } else {
        // Taken once and handed on to the check, so that the file is measured in the directory it
        // was downloaded to.
        const Directory directory = in_.downloads.contentDirectory();
        // Capturing the reference core by reference binds to the Core object itself, so the
        // callback may run after this function has returned.
        const auto onFailed = [&core] {
            core.dialogs.showError(core.Rus(
                "При загрузке произошла неизвестная ошибка. Проверьте ссылку и попробуйте еще раз."));
        };
        // The copying capture takes the whole BookPicture and the link, not the references, which
        // may be gone when the download ends. The trial file serves only for measuring; what the
        // book keeps is the link.
        core.platform.http.download({.url = removeSpaces(link),
                                     .directory = directory,
                                     .name = std::string(kTrialFile),
                                     .onEnded = [=, this] { checkBookPicture(picture, link, directory); },
                                     .onFailed = onFailed},
                                    in_.book.lifetime());
        core.dialogs.showMessage({.header = core.Rus(picture.header), .text = core.Rus(picture.started)});
    }
    // Does not wait for the download, hence the earlier message that a notice will follow.
    in_.pipeline.showPage(AskedBy::Reader, kFirstPage);
}

void ImageSetters::checkBookPicture(const BookPicture& picture, const std::string& link,
                                    Directory directory) {
    Core& core = in_.core;
    const auto size = in_.downloads.imageSize(kTrialFile, directory);
    if (!size) return;
    // Refusing comes before taking, so an unfitting picture leaves the former one in place.
    if (!picture.fits(*size)) return core.dialogs.showError(core.Rus(picture.refused));
    (this->*picture.take)(link);
    core.dialogs.showMessage({.header = core.Rus(picture.header), .text = core.Rus(picture.accepted)});
}

void ImageSetters::loadAndCheckPageImg(const std::string& link, const Answer& answer, PageId page,
                                       BusyHold hold) {
    // Both endings of the download go through here, so the hold is released after a success and
    // after a failure alike. It is copied into the callbacks, since the call is over by then.
    const auto backToPage = [this, page, hold] {
        in_.pipeline.showPage(AskedBy::Reader, page);
        in_.ports.shell.lockOut(hold);
    };
    // The check comes first, so that the page is drawn with the link already in its answer.
    const auto onEnded = [=, this] {
        checkPageImage(link, answer, page);
        backToPage();
    };
    const auto onFailed = [=, this] {
        reportFailedPageImage();
        backToPage();
    };
    in_.pipeline.goAway();
    in_.core.platform.http.download({.url = removeSpaces(link),
                                     .directory = in_.downloads.contentDirectory(),
                                     .name = nameForImages(link),
                                     .onEnded = onEnded,
                                     .onFailed = onFailed},
                                    in_.book.lifetime());
}

// Changes nothing until the file has proved to be an image of a fitting size; each early return
// leaves the answer, the list of used images and the saved book as they were.
void ImageSetters::checkPageImage(const std::string& link, const Answer& answer, PageId page) {
    Core& core = in_.core;
    Translator& Rus = core.Rus;
    const auto size = in_.downloads.imageSize(link);
    // A file that arrived but does not open as an image is reported just like a failed download.
    if (!size) return reportFailedPageImage();
    // Here a side of exactly 1000 is accepted, as the message says.
    if (std::max(size->width, size->height) > kLargestSide) {
        return core.alerts.showAlert(
            Rus(ls::error), Rus("Слишком большое изображение. Используйте не более 1000х1000 пикселей"),
            {Rus(ls::ok)});
    }

    answer.set(field::url, link);
    core.alerts.showAlert("url", Rus("Изображение установлено для данной страницы."), {Rus("хорошо")});
    rememberImage(core.profile.used_images(), link);
    // The answer was changed in place, which marks nothing. Without this mark, a save that finds
    // other parts marked would pass over this page.
    in_.book.whatPartShouldISave.mark(page);
    in_.stories.saveStory();
    // The list of used images belongs to the profile, so saving the book does not cover it.
    core.profile.updateProfile();
}

void ImageSetters::reportFailedPageImage() {
    Translator& Rus = in_.core.Rus;
    in_.core.alerts.showAlert(Rus("Ошибка"), Rus("Произошла ошибка. Попробуйте ещё раз."), {Rus("Ок")});
}

}  // namespace moon

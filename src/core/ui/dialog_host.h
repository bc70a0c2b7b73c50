#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/timers.h"
#include "script/value.h"

namespace moon {

/// What dialogs need from the open book.
class DialogHost {
public:
    using PictureListener = std::function<void(const std::filesystem::path& file)>;

    virtual ~DialogHost() = default;

    /// The book's global variable of that name; nil without a book.
    virtual Value standartDialogOptions() = 0;
    virtual bool scriptRunning() = 0;
    /// A function of the book's style as a callback that is safe to run.
    virtual Callback scriptCallback(const Value& function) = 0;

    /// Gives the link's content file: before it returns when the file is on the device, else once
    /// it is downloaded, provided that the owner still exists. A failure is not reported.
    virtual void fetchPicture(const std::string& link, Owner owner, PictureListener listener) = 0;
};

}  // namespace moon

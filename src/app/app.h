#pragma once

#include <memory>
#include <optional>

#include "core/book_id.h"

namespace moon {

struct Edition;
struct Main;
struct Platform;
struct Settings;

/// One run of the app. Building it starts the run; the platform's event loop drives it from there.
/// The platform must outlive it, and must not run again once the app is gone.
class App {
public:
    /// `notifiedBook` is the book named by the notification that launched the app.
    App(Platform& platform, const Edition& edition, Settings settings, std::optional<BookId> notifiedBook);
    ~App();

    Main& main() const;

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

}  // namespace moon

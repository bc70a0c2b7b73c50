#include "platform/window/window.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "platform/window/detail/quit_signals.h"
#include "platform/window/detail/scene_view.h"

namespace moon {
namespace {

constexpr double kDefaultShareOfScreen = 0.9;
constexpr QSize kMinSize{160, 160};
constexpr Milliseconds kLongestSleep = 24h;

/// Runs the platform's timers from the event loop, which sleeps until the next is due.
class TimerPump {
public:
    explicit TimerPump(Platform& platform) : platform_(platform) {
        alarm_.setSingleShot(true);
        alarm_.setTimerType(Qt::PreciseTimer);
        alarm_.callOnTimeout([this] {
            platform_.timers.runDue();
            arm();
        });
        platform_.timers.onEarlierTimer([this] { arm(); });
        arm();
    }
    ~TimerPump() { platform_.timers.onEarlierTimer(nullptr); }

private:
    void arm() {
        if (const auto due = platform_.timers.nextDue()) {
            alarm_.start(std::clamp(*due - platform_.clock.elapsed(), 0ms, kLongestSleep));
        }
    }

    Platform& platform_;
    QTimer alarm_;
};

QSize initialSize(const WindowOptions& options) {
    if (options.width > 0 && options.height > 0) return {options.width, options.height};
    const QSizeF content(Scene::kPortraitSize.width, Scene::kPortraitSize.height);
    const QSizeF room = QApplication::primaryScreen()->availableSize().toSizeF() * kDefaultShareOfScreen;
    return content.scaled(room.boundedTo(content), Qt::KeepAspectRatio).toSize();
}

}  // namespace

void runInWindow(Platform& platform, const WindowOptions& options) {
    const detail::QuitSignals quitSignals;
    const TimerPump pump(platform);
    detail::SceneView view(platform, initialSize(options));
    view.setMinimumSize(kMinSize);
    view.setWindowTitle(QString::fromStdString(options.title));
    if (!options.icon.empty()) view.setWindowIcon(QIcon(QString::fromStdString(options.icon.string())));
    view.show();
    // Without a window manager nobody else gives the window the keyboard.
    view.activateWindow();

    QApplication::exec();
    platform.events.send(SystemEvent::Exit);
}

bool saveScreenshot(Platform& platform, const std::filesystem::path& file) {
    detail::SceneView view(platform, QSizeF(platform.scene.width(), platform.scene.height()).toSize());
    return view.grab().save(QString::fromStdString(file.string()));
}

}  // namespace moon

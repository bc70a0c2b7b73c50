/*
 * Runs a platform in a Qt window, shows a start-up failure in a message box, or renders a single
 * picture without a window. Both event loops run under a `QuitSignals`, which is created first so
 * that it covers the whole life of the window.
 */
#include "platform/window/window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include "platform/timer_pump.h"
#include "platform/window/detail/quit_signals.h"
#include "platform/window/detail/scene_view.h"

namespace moon {
namespace {

constexpr double kDefaultShareOfScreen = 0.9;
constexpr QSize kMinSize{160, 160};

// Takes the requested size only if both sides are positive. Otherwise the portrait size is shrunk
// to fit 90% of the available screen, but never enlarged: 1000 units of screen height leave room
// for 900.
QSize initialSize(const WindowOptions& options) {
    if (options.width > 0 && options.height > 0) return {options.width, options.height};
    const QSizeF content(Scene::kPortraitSize.width, Scene::kPortraitSize.height);
    const QSizeF room = QApplication::primaryScreen()->availableSize().toSizeF() * kDefaultShareOfScreen;
    return content.scaled(room.boundedTo(content), Qt::KeepAspectRatio).toSize();
}

}  // namespace

void runInWindow(Platform& platform, const WindowOptions& options) {
    const detail::QuitSignals quitSignals;
    const TimerPump pump(platform.timers, platform.clock);
    // Declared after the pump, so the view is destroyed before it.
    detail::SceneView view(platform, initialSize(options));
    view.setMinimumSize(kMinSize);
    view.setWindowTitle(QString::fromStdString(options.title));
    if (!options.icon.empty()) view.setWindowIcon(QIcon(QString::fromStdString(options.icon.string())));
    view.show();
    // Without a window manager nobody else gives the window the keyboard.
    view.activateWindow();

    QApplication::exec();
    // The view and the pump still exist while the app handles this.
    platform.events.send(SystemEvent::Exit);
}

void showRefusal(const std::string& title, const std::string& reason) {
    const detail::QuitSignals quitSignals;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(reason),
                    QMessageBox::Ok);
    box.show();
    box.activateWindow();
    box.exec();
}

bool saveScreenshot(Platform& platform, const std::filesystem::path& file) {
    detail::SceneView view(platform, QSizeF(platform.scene.width(), platform.scene.height()).toSize());
    // `grab` paints the view without showing it, and the constructor has already refreshed it, so
    // no event loop is needed. The result is false if the file cannot be written.
    return view.grab().save(QString::fromStdString(file.string()));
}

}  // namespace moon

#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/platform.h"
#include "platform/window/detail/alert_sheet.h"
#include "platform/window/detail/input_editor.h"
#include "platform/window/detail/keyboard.h"

namespace moon::detail {

/// Shows a platform's scene, text inputs and alerts, and feeds it the mouse and the keys. The content
/// area is as large as fits, between black bars. A platform has one view at a time.
class SceneView final : public QWidget {
public:
    SceneView(Platform& platform, QSize size);
    ~SceneView() override;

    /// Catches up with the scene. It is called by itself, soon after any change.
    void refresh();

private:
    double scale() const { return inputArea_.width() / platform_.scene.width(); }
    Point toContent(QPointF place) const;
    bool alertIsOpen() const { return !platform_.alerts.open().empty(); }

    void scheduleRefresh();
    void fitContent();
    void refreshEditors();
    void handOverKeyboard();

    void onMouse(const QMouseEvent& event);
    /// True when the key is the app's alone.
    bool onKey(const QKeyEvent& event);
    void cancelInput();
    void setSuspended(bool suspended);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    Platform& platform_;
    Keyboard keyboard_{platform_.events};
    /// Lies exactly over the content area, and so clips the editors to it.
    QWidget inputArea_{this};
    std::vector<std::unique_ptr<InputEditor>> editors_;
    AlertSheet alertSheet_{platform_.alerts, *this};

    QTimer refreshTimer_;
    QImage frame_;
    std::optional<std::uint64_t> paintedRevision_;
    Point finger_;
    bool suspended_ = false;
};

}  // namespace moon::detail

#pragma once

#include <QWidget>
#include <vector>

#include "platform/alerts.h"

namespace moon::detail {

/// Covers the window and shows the frontmost alert, with the edges of those behind it. It is no
/// window of its own, so it needs no window manager and blocks nothing but input.
class AlertSheet final : public QWidget {
public:
    AlertSheet(Alerts& alerts, QWidget& window);

    /// Follows the open alerts and the window's size. `scale` is its units per content unit.
    void follow(double scale);

private:
    QWidget* buildCard(const Alerts::Open& open, double scale);

    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent*) override {}

    Alerts& alerts_;
    Alerts::Id shown_ = 0;
    QWidget* card_ = nullptr;
};

}  // namespace moon::detail

/*
 * Scene changes come in through callbacks, and mouse, wheel and key events go out to the platform
 * as touches, scrolls and keys. A change merely starts a zero-length timer; `refresh` then brings
 * editors, alert sheet and keyboard focus up to date and asks for a repaint if the scene's
 * revision differs from the painted one. `paintEvent` renders into the cached `frame_` and copies
 * that to the window. The geometry of `inputArea_` defines the mapping between widget and content
 * coordinates, so it must be set before `scale` is used. While an alert is open, new mouse, key
 * and wheel input is not passed on.
 */
#include "platform/window/detail/scene_view.h"

#include <QMouseEvent>

#include "platform/scene/detail/painter.h"
#include "platform/scene/detail/stage.h"

namespace moon::detail {
namespace {

/// Content units for one notch of a wheel, which reports 120.
constexpr double kWheelStep = 100.0 / 120;

/// The keys that reach the app even while an input has the keyboard.
bool isAppKey(Key key) {
    return key == Key::Back || key == Key::Escape || key == Key::Tab || key == Key::LeftControl;
}

}  // namespace

SceneView::SceneView(Platform& platform, QSize size) : platform_(platform) {
    // Qt then leaves the background unerased, so `paintEvent` has to cover it all with the bars
    // and the frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &SceneView::refresh);
    platform_.scene.stage().onInvalidate = [this] { scheduleRefresh(); };
    platform_.alerts.onChange([this] { scheduleRefresh(); });
    // Qt holds back the resize event of a hidden widget, so the first layout is made here.
    fitContent();
}

SceneView::~SceneView() {
    // Both callbacks capture `this`, and the platform outlives the view.
    platform_.scene.stage().onInvalidate = nullptr;
    platform_.alerts.onChange(nullptr);
}

void SceneView::refresh() {
    // A direct call also serves a pending refresh, and a change made from here on can start the
    // timer anew.
    refreshTimer_.stop();
    refreshEditors();
    alertSheet_.follow(scale());
    if (alertIsOpen()) {
        cancelInput();
    } else {
        handOverKeyboard();
    }
    if (paintedRevision_ != platform_.scene.revision()) update(inputArea_.geometry());
}

Point SceneView::toContent(QPointF place) const {
    // With the area starting at x = 50 and a scale of 2, a place at x = 250 becomes 100. Places on
    // the left or top bar come out negative.
    return toPoint((place - inputArea_.pos()) / scale());
}

void SceneView::scheduleRefresh() {
    if (!refreshTimer_.isActive()) refreshTimer_.start(0);
}

void SceneView::fitContent() {
    Scene& scene = platform_.scene;
    const Orientation orientation = orientationOf(width(), height());
    QSize content = QSizeF(Scene::kPortraitSize.width, Scene::kPortraitSize.height).toSize();
    if (orientation == Orientation::Landscape) content.transpose();
    const QSize fitted = content.scaled(size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    inputArea_.setGeometry(QRect(QPoint(width() - fitted.width(), height() - fitted.height()) / 2, fitted));
    // Device pixels per content unit: an area 600 wide for content 300 wide, at a ratio of 1.5,
    // gives 3.
    scene.stage().pixelScale = devicePixelRatioF() * fitted.width() / content.width();
    scene.setOrientation(orientation);
    refresh();
}

void SceneView::refreshEditors() {
    // Gone inputs leave first, for the loop below reads the id of the last editor's input. With
    // editors for 3 and 7 and inputs 3, 7 and 9, only 9 gets a new editor.
    std::erase_if(editors_, [](const auto& editor) { return !editor->input(); });
    for (const TextInput& input : platform_.scene.stage().inputs) {
        // Both lists are in the order of creation.
        if (!input || (!editors_.empty() && input.id() <= editors_.back()->input().id())) continue;
        editors_.push_back(InputEditor::create(input, inputArea_));
        // Keys meant for the editor thereby pass through `onKey` first.
        editors_.back()->widget().installEventFilter(this);
    }
    for (const auto& editor : editors_) editor->update(scale());
}

void SceneView::handOverKeyboard() {
    QWidget* holder = this;
    for (const auto& editor : editors_) {
        if (editor->input().hasFocus() && editor->input().shown()) holder = &editor->widget();
    }
    if (focusWidget() != holder) holder->setFocus();
}

void SceneView::onMouse(const QMouseEvent& event) {
    const bool released = event.type() == QEvent::MouseButtonRelease;
    if (event.button() == Qt::BackButton) {
        keyboard_.send({.key = Key::Back, .phase = released ? KeyPhase::Up : KeyPhase::Down});
        return;
    }
    finger_ = toContent(event.position());
    // Moves and releases count on the bars too, so that a drag that leaves the content still ends.
    // Only a press has to lie inside.
    if (event.type() == QEvent::MouseMove) {
        platform_.scene.touch(TouchPhase::Moved, finger_);
    } else if (event.button() == Qt::LeftButton && released) {
        platform_.scene.touch(TouchPhase::Ended, finger_);
    } else if (event.button() == Qt::LeftButton &&
               inputArea_.geometry().contains(event.position().toPoint())) {
        platform_.scene.touch(TouchPhase::Began, finger_);
    }
}

bool SceneView::onKey(const QKeyEvent& event) {
    if (alertIsOpen()) return false;
    const KeyEvent key = Keyboard::translate(event);
    const bool typing = platform_.scene.keyboardFocus().shown();
    if (typing && !isAppKey(key.key)) return false;
    // Repeats are swallowed unsent, so a held key counts as one press.
    if (!event.isAutoRepeat()) keyboard_.send(key);
    return true;
}

void SceneView::cancelInput() {
    platform_.scene.touch(TouchPhase::Cancelled, finger_);
    keyboard_.forgetHeldKeys();
}

void SceneView::setSuspended(bool suspended) {
    // Maximizing changes the window state too; without this test it would send a second Resume.
    if (std::exchange(suspended_, suspended) == suspended) return;
    if (suspended) cancelInput();
    platform_.events.send(suspended ? SystemEvent::Suspend : SystemEvent::Resume);
}

bool SceneView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends this in place of the second press of a double click.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!alertIsOpen()) onMouse(*static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::KeyPress:
        // The event ends here whatever `onKey` returns, so Tab never reaches Qt's own focus
        // change.
        case QEvent::KeyRelease: onKey(*static_cast<QKeyEvent*>(event)); return true;
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal: fitContent(); break;
        case QEvent::WindowStateChange: setSuspended(isMinimized()); break;
        case QEvent::WindowDeactivate: cancelInput(); break;
        default: break;
    }
    return QWidget::event(event);
}

bool SceneView::eventFilter(QObject*, QEvent* event) {
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    return isKey && onKey(*static_cast<QKeyEvent*>(event));
}

void SceneView::paintEvent(QPaintEvent* event) {
    // A blinking caret repaints the window too, and then the last frame serves.
    const QSize pixels = inputArea_.size() * devicePixelRatioF();
    // A new image has undefined contents, so the revision is forgotten to force a paint. An area
    // of 400 by 600 at a ratio of 1.5 needs 600 by 900 pixels.
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
        paintedRevision_.reset();
    }
    if (paintedRevision_ != platform_.scene.revision()) {
        paintScene(platform_.scene.stage(), frame_);
        paintedRevision_ = platform_.scene.revision();
        // The last frame is stale outside the region that is being painted, too.
        if (!event->rect().contains(inputArea_.geometry())) update(inputArea_.geometry());
    }
    QPainter painter(this);
    for (const QRect& bar : event->region() - inputArea_.geometry()) painter.fillRect(bar, Qt::black);
    painter.drawImage(inputArea_.geometry(), frame_);
}

void SceneView::wheelEvent(QWheelEvent* event) {
    // One notch towards the user reports -120 and so scrolls by +100.
    const double scrollY = -event->angleDelta().y() * kWheelStep;
    if (scrollY != 0 && !alertIsOpen()) platform_.scene.wheel(toContent(event->position()), scrollY);
}

}  // namespace moon::detail

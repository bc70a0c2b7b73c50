/*
 * Draws the last of the open alerts as a card over a dimmed window. `follow` compares the front
 * alert and the window's size with what is shown, and builds a new card when either differs.
 * Clicks and keys answer through `Alerts::close`, and the sheet itself changes only at the next
 * `follow`.
 */
#include "platform/window/detail/alert_sheet.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include "platform/scene/detail/convert.h"
#include "platform/scene/detail/text_layout.h"

namespace moon::detail {
namespace {

// In content units.
constexpr double kCardWidth = 620;
constexpr double kPadding = 28;
constexpr double kFontSize = 28;
constexpr double kButtonHeight = 72;

constexpr int kMinFontPixels = 11;
constexpr double kMaxHeightShare = 0.9;
constexpr std::size_t kMaxButtonsInRow = 2;
constexpr std::size_t kMaxEdgesShown = 3;
constexpr int kEdgeStep = 6;

constexpr auto kStyleSheet =
    "#card { background: #f7f7f7; border-radius: 6px; }"
    "QTextEdit { background: transparent; color: #202020; border: none; }"
    "QPushButton { background: #e2e6ec; color: #14427c; border: none; border-radius: 4px; padding: 0 8px; }"
    "QPushButton:hover, QPushButton:focus { background: #cfd9e8; outline: none; }";

/// The title and the message as plain text, whatever they hold. It scrolls when it is long.
QTextEdit* buildText(const Alert& alert, int fontPixels) {
    auto* view = new QTextEdit;
    view->setReadOnly(true);
    // Tab passes the text by and moves among the buttons, while a click still lets the user select
    // and copy.
    view->setFocusPolicy(Qt::ClickFocus);
    view->document()->setDocumentMargin(0);
    QTextCursor cursor(view->document());
    QTextCharFormat format;
    // The title is an eighth larger than the message: 28 pixels give 31 in whole numbers.
    format.setFont(toQt(Font::systemBold(), fontPixels * 9 / 8));
    cursor.insertText(toQt(std::string_view(alert.title).substr(0, Text::kMaxShownBytes)), format);
    format.setFont(toQt(Font::system(), fontPixels));
    cursor.insertText("\n\n" + toQt(std::string_view(alert.message).substr(0, Text::kMaxShownBytes)), format);
    // Puts the view's own cursor before the title, so that a long text opens at its top.
    view->moveCursor(QTextCursor::Start);
    return view;
}

}  // namespace

AlertSheet::AlertSheet(Alerts& alerts, QWidget& window) : QWidget(&window), alerts_(alerts) {
    // Mouse events that the sheet does not handle would otherwise go on to the window beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
    setStyleSheet(kStyleSheet);
    hide();
}

void AlertSheet::follow(double scale) {
    const auto& open = alerts_.open();
    // The id 0 stands for no alert. When the last alert closes, `front` becomes 0, differs from
    // `shown_`, and the sheet hides.
    const Alerts::Id front = open.empty() ? 0 : open.back().id;
    if (front == shown_ && size() == parentWidget()->size()) return;
    shown_ = front;
    resize(parentWidget()->size());
    if (card_) {
        card_->hide();
        // The old card lives on until control is back in the event loop, so a button whose click
        // led here is not destroyed while it still sends its signal.
        std::exchange(card_, nullptr)->deleteLater();
    }
    setVisible(!open.empty());
    if (open.empty()) return;
    card_ = buildCard(open.back(), scale);
    card_->move(rect().center() - card_->rect().center());
    card_->show();
    // Moves the keyboard from whatever had it to the sheet, so that `keyPressEvent` gets the keys.
    setFocus();
    update();
}

QWidget* AlertSheet::buildCard(const Alerts::Open& open, double scale) {
    const int fontPixels = std::max(kMinFontPixels, qRound(kFontSize * scale));
    const int padding = qRound(kPadding * scale);
    const int cardWidth = qRound(kCardWidth * scale);
    const auto& labels = open.alert.buttons;

    const bool inColumn = labels.size() > kMaxButtonsInRow;
    const int buttonHeight = qRound(kButtonHeight * scale);
    auto* buttons = new QBoxLayout(inColumn ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    buttons->setSpacing(padding / 2);
    auto* card = new QFrame(this);
    card->setObjectName("card");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(padding);
    QTextEdit* text = buildText(open.alert, fontPixels);
    column->addWidget(text, 1);
    column->addLayout(buttons);

    for (std::size_t index = 0; index < labels.size(); ++index) {
        // A button takes a single `&` as the mark of a shortcut letter and does not show it; a
        // doubled one appears as a plain `&`.
        auto* button = new QPushButton(toQt(labels[index]).replace(u'&', QLatin1String("&&")));
        button->setFont(toQt(Font::system(), fontPixels));
        button->setFixedHeight(buttonHeight);
        // Outside a dialog a button ignores Return and Enter unless this is set; with it they
        // press the button that has the focus.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this,
                [this, id = open.id, index] { alerts_.close(id, index); });
        buttons->addWidget(button);
    }

    text->setMinimumHeight(fontPixels);
    // The view sets the width of its own document, and only once it is shown.
    const std::unique_ptr<QTextDocument> measured(text->document()->clone());
    // Height depends on the width at which lines wrap. At scale 1 that is 620 - 2 * 28 = 564.
    measured->setTextWidth(cardWidth - 2 * padding);
    const double rows = inColumn ? static_cast<double>(labels.size()) : 1;
    // At scale 1 three buttons in a column take 3 * (72 + 14) and the padding 84, so the card
    // wants 342 more than its text. Two buttons share one row and take 86 + 84 = 170.
    const double wanted =
        measured->size().height() + rows * (buttonHeight + buttons->spacing()) + 3 * padding;
    // The buttons have a fixed height, so when the limit cuts the card it is the text that shrinks
    // and scrolls.
    card->resize(cardWidth, qRound(std::min(wanted, kMaxHeightShare * height())));
    return card;
}

void AlertSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQt(kBlack.withAlpha(0.5)));
    if (!card_ || alerts_.open().empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::lightGray);
    // The list is not empty here, so the subtraction cannot wrap. Five open alerts give min(4, 3)
    // = 3 edges, drawn at offsets 18, 12 and 6, the farthest first so that nearer ones cover it.
    for (int edge = static_cast<int>(std::min(alerts_.open().size() - 1, kMaxEdgesShown)); edge > 0; --edge) {
        painter.drawRoundedRect(card_->geometry().translated(edge * kEdgeStep, -edge * kEdgeStep), kEdgeStep,
                                kEdgeStep);
    }
}

void AlertSheet::keyPressEvent(QKeyEvent* event) {
    // A key held since before the alert opened keeps repeating, and must not answer it.
    if (event->isAutoRepeat() || alerts_.open().empty()) return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        alerts_.close(shown_);
    } else if (enter && alerts_.open().back().alert.buttons.size() == 1) {
        alerts_.close(shown_, 0);
    }
}

}  // namespace moon::detail

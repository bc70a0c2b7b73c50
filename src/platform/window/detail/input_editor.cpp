/*
 * Lays a Qt text widget over a scene input and carries text and selection both ways. `update`
 * styles and places the widget, then `followDraft` writes the input's draft into it. The widget's
 * signals lead to `textChanged` and `selectionChanged`, which read it through `draft` and hand
 * changes to the item. `following_` is set during the editor's own writes, so that they are not
 * taken for the user's. `agreedText_` and `shownText_` record the last exchange and tell later
 * calls which side has changed.
 */
#include "platform/window/detail/input_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <limits>

#include "platform/scene/detail/group_item.h"
#include "platform/scene/detail/text_layout.h"

namespace moon::detail {
namespace {

constexpr auto kStyleSheet =
    "QLineEdit, QPlainTextEdit { background: white; color: black; border: 1px solid #909090; padding: 2px;"
    " selection-background-color: #3070c0; selection-color: white; }";

/// An editor never grows beyond this, whatever the scene asks.
constexpr double kMaxSide = 8192;

Qt::Alignment toAlignment(Align align) {
    return align == Align::Left ? Qt::AlignLeft : align == Align::Center ? Qt::AlignHCenter : Qt::AlignRight;
}

class FieldEditor final : public InputEditor {
public:
    FieldEditor(const TextInput& input, QWidget& area) : InputEditor(input), field_(&area) {
        // A QLineEdit holds 32767 characters by default and would cut a longer draft.
        field_.setMaxLength(std::numeric_limits<int>::max());
        connect(&field_, &QLineEdit::textChanged, this, &FieldEditor::textChanged);
        connect(&field_, &QLineEdit::cursorPositionChanged, this, &FieldEditor::selectionChanged);
        connect(&field_, &QLineEdit::selectionChanged, this, &FieldEditor::selectionChanged);
    }
    // The widget is destroyed after this body, when `draft` can no longer be called on this
    // object, so no signal may arrive from then on.
    ~FieldEditor() override { field_.disconnect(this); }

    QWidget& widget() override { return field_; }

private:
    Draft draft() const override {
        const int caret = field_.cursorPosition();
        // The anchor is the end of the selection where the caret is not. With 2 to 5 selected and
        // the caret at 2, it is 5.
        const int otherEnd =
            caret == field_.selectionStart() ? field_.selectionEnd() : field_.selectionStart();
        return {field_.text(), field_.hasSelectedText() ? otherEnd : caret, caret};
    }

    void showText(const QString& text) override { field_.setText(text); }

    void breakLine() override {}

    void select(qsizetype anchor, qsizetype caret) override {
        // A negative length selects backwards: anchor 5 and caret 2 give a start of 5 and a length
        // of -3, which leaves the caret at 2.
        field_.setSelection(static_cast<int>(anchor), static_cast<int>(caret - anchor));
    }

    void style(const TextInputOptions& options) override {
        field_.setPlaceholderText(toQt(options.placeholder));
        field_.setReadOnly(!options.editable);
        field_.setEchoMode(options.secure ? QLineEdit::Password : QLineEdit::Normal);
        const Qt::Alignment alignment = toAlignment(options.align) | Qt::AlignVCenter;
        if (field_.alignment() != alignment) field_.setAlignment(alignment);
        if (options.type == InputType::Email) field_.setInputMethodHints(Qt::ImhEmailCharactersOnly);
        if (options.type == InputType::Number) field_.setInputMethodHints(Qt::ImhDigitsOnly);
    }

    QLineEdit field_;
};

class BoxEditor final : public InputEditor {
public:
    BoxEditor(const TextInput& input, QWidget& area) : InputEditor(input), box_(&area) {
        connect(&box_, &QPlainTextEdit::textChanged, this, &BoxEditor::textChanged);
        connect(&box_, &QPlainTextEdit::cursorPositionChanged, this, &BoxEditor::selectionChanged);
        connect(&box_, &QPlainTextEdit::selectionChanged, this, &BoxEditor::selectionChanged);
    }
    // Cuts the signals for the same reason as in `FieldEditor`.
    ~BoxEditor() override { box_.disconnect(this); }

    QWidget& widget() override { return box_; }

private:
    Draft draft() const override {
        // The raw text, because the plain one has lost its no-break spaces.
        QString text = box_.document()->toRawText();
        // Each separator is one character and so is its replacement, so the cursor's positions
        // also fit the changed text.
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        return {text, box_.textCursor().anchor(), box_.textCursor().position()};
    }

    void showText(const QString& text) override { box_.setPlainText(text); }

    void breakLine() override { box_.insertPlainText(QStringLiteral("\n")); }

    void select(qsizetype anchor, qsizetype caret) override {
        QTextCursor cursor = box_.textCursor();
        // The first call moves both ends of the selection, the second only the caret.
        cursor.setPosition(static_cast<int>(anchor));
        cursor.setPosition(static_cast<int>(caret), QTextCursor::KeepAnchor);
        box_.setTextCursor(cursor);
    }

    void style(const TextInputOptions& options) override {
        box_.setPlaceholderText(toQt(options.placeholder));
        // Read-only equal to editable means that the two disagree, so this writes only on a
        // change.
        if (box_.isReadOnly() == options.editable) box_.setReadOnly(!options.editable);
    }

    QPlainTextEdit box_;
};

/// The part of the screen that the item's clipping ancestors leave it.
QRectF unclippedPart(const Item& item, QRectF bounds) {
    // Each box is mapped to content units before it is intersected, so groups with different
    // transforms can be combined.
    for (const GroupItem* group = item.parent(); group; group = group->parent()) {
        if (group->clips()) bounds &= group->toContent().mapRect(group->box());
    }
    return bounds;
}

/// The length of what two texts share at their start, or given reverse iterators at their end.
template <class Iterator>
qsizetype sharedLength(Iterator a, Iterator b, qsizetype most) {
    // Neither end is checked here, so both texts must hold at least `most` characters.
    return std::mismatch(a, a + most, b).first - a;
}

/// Return, the keypad's Enter, and the line feed that some keyboards and tools send in their place,
/// which the editors would otherwise drop.
bool breaksLine(const QKeyEvent& key) {
    const bool lineFeed = key.text() == u"\n" || key.text() == u"\r";
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || lineFeed;
}

/// A line sends its text; a box sends only with Control, and takes the others as a new line.
bool submits(const QKeyEvent& key, InputLines lines) {
    return breaksLine(key) && (lines == InputLines::Single || key.modifiers().testFlag(Qt::ControlModifier));
}

// The widget breaks the line itself for these keys. `eventFilter` lets them through in a box, as a
// second break would follow if it called `breakLine` too.
bool isEditorsOwnLineBreak(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

// The widget is a member of the editor and also a Qt child of `area`. A parent deletes the
// children it still has, which must not happen to a member, so the editor has to go first.
std::unique_ptr<InputEditor> InputEditor::create(const TextInput& input, QWidget& area) {
    std::unique_ptr<InputEditor> editor;
    if (input.lines() == InputLines::Single) {
        editor = std::make_unique<FieldEditor>(input, area);
    } else {
        editor = std::make_unique<BoxEditor>(input, area);
    }
    editor->widget().setStyleSheet(kStyleSheet);
    editor->widget().setFocusPolicy(Qt::ClickFocus);
    editor->widget().setAttribute(Qt::WA_NoMousePropagation);
    editor->widget().installEventFilter(editor.get());
    return editor;
}

void InputEditor::update(double scale) {
    const auto* item = itemOf<TextInputItem>(input_);
    if (!item) return;
    {
        // Setters can send change signals, which must not come back as edits. The guard ends with
        // this block, and `followDraft` sets its own.
        const QScopedValueRollback guard(following_, true);
        style(item->options());
        place(*item, scale);
    }
    followDraft();
}

void InputEditor::place(const TextInputItem& item, double scale) {
    const QTransform toArea = QTransform::fromScale(scale, scale);
    const QRectF bounds = finite(item.toContent().mapRect(item.box()));
    QRectF place = toArea.mapRect(bounds);
    place.setSize(place.size().boundedTo({kMaxSide, kMaxSide}));
    const QRect seen = (toArea.mapRect(unclippedPart(item, bounds)) & place).toRect();

    // Out of sight it is moved away and not hidden, because a hidden widget loses the keyboard.
    if (seen.isEmpty()) place.moveBottomRight({-1, -1});
    const QRect geometry = place.toRect();
    widget().setGeometry(geometry);
    // A mask is relative to the widget. With the widget at (100, 50) and the visible part starting
    // at (100, 80), the mask starts at (0, 30).
    widget().setMask(seen.translated(-geometry.topLeft()));

    // Qt refuses a pixel size of 0, which a small scale would give: 28 * 0.01 rounds to 0, and 1
    // is used.
    const QFont font = toQt(item.options().font, std::max(1, qRound(item.fontSize() * scale)));
    if (widget().font().pixelSize() != font.pixelSize() || widget().font().families() != font.families()) {
        widget().setFont(font);
    }
    widget().setVisible(item.shown());
}

void InputEditor::followDraft() {
    const auto* item = itemOf<TextInputItem>(input_);
    if (!item) return;
    const QScopedValueRollback guard(following_, true);
    const Draft& wanted = item->draft();
    // The comparison is with the text last agreed and not with the widget's, because the widget
    // may keep its own form of the same text and would then be set again at every update.
    if (wanted.text != agreedText_) {
        showText(wanted.text);
        agreedText_ = wanted.text;
        // Reads back what the widget made of the text, so that later signals are compared with its
        // own form.
        shownText_ = draft().text;
    }
    const Draft shown = draft();
    // The shown text can be shorter than the draft, so positions are kept within it: a caret at 12
    // in 10 shown characters becomes 10.
    const qsizetype anchor = std::min(wanted.anchor, shown.text.size());
    const qsizetype caret = std::min(wanted.caret, shown.text.size());
    if (shown.anchor != anchor || shown.caret != caret) select(anchor, caret);
}

void InputEditor::textChanged() {
    auto* item = itemOf<TextInputItem>(input_);
    if (following_ || !item) return;
    Draft edited = draft();
    const QString before = std::exchange(shownText_, edited.text);
    // Records what the widget holds, before any refusal. If the input ends up with another text,
    // `followDraft` sees the difference and writes that text back.
    agreedText_ = edited.text;
    if (edited.text == before) return;

    // Only what the user has just put in is vetted; it ends at the caret.
    const qsizetype tail = sharedLength(before.rbegin(), edited.text.crbegin(),
                                        std::min(before.size(), edited.text.size() - edited.caret));
    qsizetype head = sharedLength(before.begin(), edited.text.cbegin(),
                                  std::min(before.size(), edited.text.size()) - tail);
    // Two emoji such as U+1F600 and U+1F601 begin with the same code unit. Stepping back over it
    // gives `admitted` a whole character instead of its second half.
    if (head > 0 && edited.text.at(head - 1).isHighSurrogate()) --head;
    const QString typed = edited.text.sliced(head, edited.text.size() - tail - head);
    if (const QString admitted = item->admitted(typed); admitted != typed) {
        edited.text.replace(head, typed.size(), admitted);
        edited.anchor = edited.caret = head + admitted.size();
        // The input may end up as it was, and then nothing else would take the refused text back.
        QMetaObject::invokeMethod(this, &InputEditor::followDraft, Qt::QueuedConnection);
    }
    item->edit(edited);
}

void InputEditor::selectionChanged() {
    auto* item = itemOf<TextInputItem>(input_);
    // While the input holds a text that the widget does not show yet, the widget's positions do
    // not belong to it.
    if (following_ || !item || item->draft().text != agreedText_) return;
    // The cursor can move before `textChanged` has seen a new text. That caret is left to
    // `textChanged`, which sends it with the edit.
    if (const Draft shown = draft(); shown.text == shownText_) {
        item->setDraft({agreedText_, shown.anchor, shown.caret});
    }
}

bool InputEditor::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    // Focus given by code has another reason, so it is not reported back to the input as if the
    // user had clicked.
    if (type == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        input_.focus();
    }
    // A listener may have set the text since the last key, and the next can come before an update.
    if (type == QEvent::KeyPress || type == QEvent::InputMethod) followDraft();
    if (type != QEvent::KeyPress) return false;
    const auto& key = *static_cast<const QKeyEvent*>(event);
    // Returning true keeps the key from the widget, so a Return that submits does not also break
    // the line.
    if (submits(key, input_.lines())) {
        input_.userSubmits();
        return true;
    }
    if (!breaksLine(key) || isEditorsOwnLineBreak(key) || input_.lines() == InputLines::Single) return false;
    breakLine();
    return true;
}

}  // namespace moon::detail

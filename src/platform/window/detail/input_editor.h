#pragma once

#include <QWidget>
#include <memory>

#include "platform/controls/detail/text_input_item.h"

namespace moon::detail {

/// The real editor of one `TextInput`. It shows what the input holds, and hands the user's changes back.
class InputEditor : public QObject {
public:
    /// The editor's widget becomes a child of `area`, which must outlive the editor.
    static std::unique_ptr<InputEditor> create(const TextInput& input, QWidget& area);

    const TextInput& input() const { return input_; }
    virtual QWidget& widget() = 0;

    /// Follows the input's place, look and text. `scale` is the area's units per content unit.
    void update(double scale);

protected:
    explicit InputEditor(TextInput input) : input_(std::move(input)) {}

    virtual Draft draft() const = 0;
    virtual void showText(const QString& text) = 0;
    virtual void select(qsizetype anchor, qsizetype caret) = 0;
    virtual void style(const TextInputOptions& options) = 0;
    /// Puts a line break in place of the selection, as Return does in a box.
    virtual void breakLine() = 0;

    /// The widget's signals call these.
    void textChanged();
    void selectionChanged();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const TextInputItem& item, double scale);
    void followDraft();

    TextInput input_;
    /// The text when both sides last agreed, as each has it: a widget has its own form of line ends.
    QString agreedText_;
    QString shownText_;
    bool following_ = false;
};

}  // namespace moon::detail

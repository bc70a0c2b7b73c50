#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/relayout.h"
#include "economy/slots/slot.h"
#include "economy/slots/window_button.h"
#include "platform/controls/text_input.h"

namespace moon {

enum class SlotsMode { Save, Load };

/// The list of a book's slots, with a field to name a new one or to search. It reports what the
/// reader does and changes nothing itself.
class SlotsWindow final : public Keeper {
public:
    struct Contents {
        SlotsMode mode = SlotsMode::Save;
        /// From the top down.
        std::vector<Slot> slots;
        std::function<void(const std::string& name)> onCreate;
        std::function<void(const Slot&)> onChoose;
        std::function<void(const Slot&)> onLongPress;
        Callback onClose;
    };

    explicit SlotsWindow(Main& m);

    /// True until it has faded out.
    bool isOpen() const { return static_cast<bool>(root_); }
    Owner owner() const { return root_; }

    void open(Contents contents);
    /// Does nothing when it is closed or closing.
    void close();

    /// The slot's button stays in its place, pale and deaf.
    void showAsDeleted(const Slot& slot);

    /// The open window is drawn anew, with its field and what was typed into it.
    void keep() override;
    void bringBack() override;

private:
    enum class Field { Name, Search };

    struct KeptField {
        Field field = Field::Name;
        std::string typed;
    };

    struct Row {
        Slot slot;
        WindowButton button;
    };

    void draw();
    void drawTitle();
    void drawRows();
    void drawPanel();
    Text addText(const std::string& text, TextOptions look);
    WindowButton addButton(WindowButtonOptions options);
    void append(const Node& node, double height);

    void tapMagnifier();
    void openField(Field field);
    void closeField();
    void filterSlots(std::string_view text) const;

    bool saving() const { return contents_.mode == SlotsMode::Save; }
    double gap() const;
    double buttonWidth() const;

    Main& m;
    Contents contents_;
    Timer closing_;

    Group root_;
    Node shade_;
    ScrollView list_;
    /// Scales about the panel's centre.
    Group panel_;
    /// Its origin is the middle of the panel's top edge.
    Group column_;
    /// Where the next element of the column begins.
    double bottom_ = 0;

    Node title_;
    Node magnifier_;
    Node createButton_;
    Group field_;
    Field fieldKind_ = Field::Name;
    TextInput input_;
    bool onShow_ = false;
    std::optional<KeptField> keptField_;
    double rowsTop_ = 0;
    std::vector<Row> rows_;
};

}  // namespace moon

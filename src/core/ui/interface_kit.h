#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/button.h"
#include "core/ui/clipboard_toolbar.h"
#include "platform/controls/text_input.h"
#include "platform/scene/image.h"

namespace moon {

struct Platform;
struct ScreenMetrics;

enum class Toolbar { Shown, Suppressed };

/// Keeps every input of the kit that lies outside the covering group hidden, for as long as it is
/// held and the group lives: a side menu, a full-screen window or the letter editor holds one while
/// it covers the screen. The inputs show again when the last cover is released and no dialog or
/// alert is open.
class InputCover {
public:
    InputCover() = default;
    InputCover(InputCover&& other) noexcept : covers_(std::move(other.covers_)), id_(other.id_) {}
    InputCover& operator=(InputCover&& other) noexcept;
    InputCover(const InputCover&) = delete;
    InputCover& operator=(const InputCover&) = delete;
    ~InputCover() { release(); }

    void release();

private:
    friend class InterfaceKit;
    struct Covers {
        InterfaceKit* kit = nullptr;
        int lastId = 0;
        std::map<int, Group> held;
    };
    InputCover(const std::shared_ptr<Covers>& covers, const Group& owner);

    std::weak_ptr<Covers> covers_;
    int id_ = 0;
};

/// What every screen draws with: the layers that fix the stacking order, the bundle's pictures,
/// buttons, and text inputs that can all be hidden at once.
///
/// | Layer | Holds |
/// |---|---|
/// | -5 | the app's background |
/// | 0 | the page, the catalogue, the main menu |
/// | 1 | the ad wait screen |
/// | 3 | side menus and full-screen windows |
/// | 4 | the side menus' touch catcher, the search screen |
/// | 5 | dialogs, toasts, banners, the letter editor |
class InterfaceKit {
public:
    static constexpr int kBottomLayer = -5;
    static constexpr int kTopLayer = 5;

    InterfaceKit(Platform& platform, const ScreenMetrics& screen, LetterEditor& letterEditor);
    ~InterfaceKit();
    InterfaceKit(const InterfaceKit&) = delete;
    InterfaceKit& operator=(const InterfaceKit&) = delete;

    /// A layer ignores `remove`: a screen makes a group on it and removes that.
    Group layer(int number) const;
    Group newGroupOnLayer(int number, const GroupOptions& options = {}) const;
    /// A group that covers every layer, dialogs included, and lies behind the earlier groups of its kind.
    Group newGroupAboveLayers(const GroupOptions& options = {}) const;

    /// Layer 0, unless a screen has selected another for the length of its drawing.
    Group workLayer() const { return layer(workLayer_); }
    void workOnLayer(int number) { workLayer_ = number; }
    void resetWorkLayer() { workLayer_ = 0; }
    /// A group on the work layer.
    Group newGroup(const GroupOptions& options = {}) const { return newGroupOnLayer(workLayer_, options); }

    /// Replaces the layer by an empty one at the same place in the order.
    void clearLayer(int number);
    void clearAll();

    /// The file of a bundle picture such as "images/icon-copy.png", for sheets and tiles.
    std::filesystem::path picture(std::string_view name) const;
    /// A bundle picture; a gone handle when there is none of that name.
    Image newImage(const Group& parent, std::string_view name, const ImageOptions& options = {}) const;

    /// Covers the content area and keeps all input from what lies behind it.
    Rect newBackdrop(const Group& parent, const Fill& fill) const;

    Button drawButton(const Group& parent, const ButtonOptions& options) const;

    /// Inputs float above all drawing. Those made here can be hidden by whatever covers the screen.
    TextInput newTextField(const Group& parent, TextInputOptions options);
    TextInput newTextBox(const Group& parent, TextInputOptions options, Toolbar toolbar = Toolbar::Shown);
    /// A relayout has drawn the successor in place of the old box, with what was typed into it: what
    /// the toolbar does to the old one reaches the successor.
    void redrawnAs(const TextInput& old, const TextInput& successor) { toolbar_.handOver(old, successor); }

    void hideAllNativeObjects();
    /// Also shows the inputs that their owners had hidden. Under an alert, that waits for its close;
    /// under a dialog or a cover, it does nothing: their end shows the inputs.
    void showAllNativeObjects();

    /// Hides every input outside `over` now, and every one made there while the cover is held. A
    /// cover whose group has gone is released by that.
    [[nodiscard]] InputCover coverInputs(const Group& over);

    /// An alert covers the screen: no input shows until the last one has closed, and then those
    /// that showed before it, or that were shown in the meantime, come back.
    void coverInputsWithAlert();
    void uncoverInputsAfterAlert();

    /// A dialog covers the screen from its drawing until it closes: every input hides, those made
    /// meanwhile as well, and all show again at its close.
    void coverInputsWithDialog();
    void uncoverInputsAfterDialog();

private:
    void initLayers();
    Group newLayer() const;
    TextInput registered(TextInput input);
    /// Whether a dialog or a cover keeps the input hidden.
    bool covered(const TextInput& input) const;

    Platform& platform_;
    const ScreenMetrics& screen_;
    std::array<Group, kTopLayer - kBottomLayer + 1> layers_;
    int workLayer_ = 0;
    std::vector<TextInput> nativeObjects_;
    int openAlerts_ = 0;
    bool dialogOpen_ = false;
    std::shared_ptr<InputCover::Covers> covers_ = std::make_shared<InputCover::Covers>();
    /// What shows again when the last alert closes.
    std::vector<TextInput> hiddenByAlerts_;
    ClipboardToolbar toolbar_;
};

}  // namespace moon

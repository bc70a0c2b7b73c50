#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/relayout.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

struct TextEditorOptions {
    std::string text = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.";
    /// Lines wrap beyond it; by default at 0.8 of the screen's width.
    std::optional<double> width;
    std::function<void(const std::string&)> saveListener;
    Callback cancelListener;
};

class LetterScreen;

/// The full-screen editor, which draws a text letter by letter so that touches can select them. It
/// lies on the top layer and has the back key while it is open. For the whole run.
class LetterEditorWindow final : public Keeper {
public:
    explicit LetterEditorWindow(Main& m);

    /// Opens the editor, which lives as long as the group that is returned.
    Group new_zorna_textbox(TextEditorOptions options);

    /// The open editor is drawn again for the new screen, with its text, selection and mode, over
    /// whatever the relayout has drawn beneath, and takes the back key again.
    void keep() override;
    void bringBack() override;

private:
    Main& m;
    std::weak_ptr<LetterScreen> open_;
    std::shared_ptr<LetterScreen> kept_;
};

}  // namespace moon

/*
 * Puts a text box in place of a drawn button and copies each edit into a script variable, so the
 * variable follows the typing without a save step.
 */
#include "presentation/editors/answer/reader_input.h"

#include "core/main.h"
#include "engine/variables.h"
#include "presentation/editors/answer/answer_box.h"

namespace moon {

TextInput openReaderInput(Main& m, const SharedButton& button, const std::optional<std::string>& typed) {
    // The empty box tells the opener in Editors that nothing was opened, so a later call tries
    // again.
    if (button->draw->ended()) return {};
    scrollToEntry(m, *button);
    button->plate.setVisible(false);
    button->caption.setVisible(false);
    button->dropShadow.setVisible(false);

    const TextInput box = openAnswerBox(m, button, typed.value_or(button->real_text), Toolbar::Suppressed);
    box.onInput([&m, button](const InputEvent& event) {
        if (event.phase != InputPhase::Editing || button->draw->ended()) return;
        // Under the name as it is written: "global " has no meaning here.
        m.variables.vars().set(button->answer().get(field::input_var), event.text);
    });
    return box;
}

}  // namespace moon

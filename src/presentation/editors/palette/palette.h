#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/page.h"

// The buttons of the command palette, and the texts that they write for an answer.
namespace moon {

enum class CommandForm {
    /// The prefix alone.
    Word,
    /// The prefix and the field's list.
    List,
    /// The prefix and the answer's target.
    Target,
    /// The field's code, or else the prefix.
    Script,
    /// The prefix and the address of the answer's module.
    Module,
    /// The commands of all buttons that are listed.
    All,
};

struct PaletteCommand {
    CommandForm form;
    std::string_view prefix;
    /// An answer that has this field uses the command.
    Field field;
    /// Stands between the brackets while the answer has no list.
    std::string_view placeholder;
};

struct PaletteButton {
    enum class InAll { No, Yes };

    std::string_view label;
    /// Repeated taps go round them.
    std::vector<PaletteCommand> variants;
    InAll inAll = InAll::No;

    bool isUsedBy(const Answer& answer) const;
    bool listsAll() const { return variants.front().form == CommandForm::All; }
    /// It would write code that came from a module, and is not the author's to edit here.
    bool editsModule(const Answer& answer) const;
    /// Its key in `Commands::helpTexts`.
    std::string helpKey() const;
};

/// In the order of the grid.
std::span<const PaletteButton> paletteButtons();

/// What a tap writes in place of the box's text: the variant after the one that the box begins with.
std::string nextCommandText(const PaletteButton& button, const Answer& answer, std::string_view boxText);

/// One line for each listed command. Saved unchanged, they leave the answer as it is.
std::string allCommandsText(const Answer& answer);

}  // namespace moon

#pragma once

#include <map>
#include <string>

namespace moon {

class Translator;

/// What each button of the command palette teaches, in the language in which the run began.
class HelpTexts {
public:
    explicit HelpTexts(Translator& Rus);

    /// Line breaks in the label do not count. Empty for a button without a text.
    std::string of(std::string label) const;

    const std::map<std::string, std::string>& all() const { return texts_; }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace moon

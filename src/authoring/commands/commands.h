#pragma once

#include <string>

namespace moon {

struct Main;

struct CommandRequest {
    /// The answer's position on the page on show, from 1.
    int i = 0;
    std::string text;
    /// Part of a batch: a command that would toggle a flag sets it.
    bool noInversions = false;
};

/// Applies the commands that an author types into an answer.
class Commands {
public:
    explicit Commands(Main& m);

    /// False when the text is no command, and so a caption.
    bool saveOperators(const CommandRequest& request);

private:
    Main& m;
};

}  // namespace moon

#pragma once

#include <string>

namespace moon {

class Answer;
class Translator;
class Variables;

struct SubTextOptions {
    bool canEdit = false;
    /// Readers never see this entry.
    bool hideFromPlayer = false;
};

/// The text under an answer's caption, possibly empty. It spells out the answer's logic for its
/// author; a reader gets only the advice to save. Nothing is changed, and no answer makes it fail.
std::string writeSubText(const Answer& answer, const SubTextOptions& options, const Variables& variables,
                         Translator& Rus);

}  // namespace moon

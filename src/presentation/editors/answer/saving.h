#pragma once

#include <string>
#include <vector>

#include "platform/timers.h"
#include "presentation/answers/answer_button.h"

// What becomes of the text of an entry's box, for each kind of entry. Nothing here touches the editor.
namespace moon {

struct Main;

/// One of several texts that are saved together opens no alert, and sets a flag that it would toggle.
enum class SaveMode { Single, Batch };

/// Runs the text as a command on the stored answer, or makes it the caption. False for an empty text.
[[nodiscard]] bool applyToAnswer(Main& m, const AnswerButton& button, const std::string& text, SaveMode mode);

/// Deletes the stored answer if the author agrees. Calls `done` either way, unless the page has left.
void askToDeleteAnswer(Main& m, const SharedButton& button, const Callback& done);

/// Posts each text as a review or a reply, and shows the page again. A lone text that is too long is
/// refused, and the page stays.
void postReviews(Main& m, const AnswerButton& button, const std::vector<std::string>& texts);

/// Sets the cover, the page image or the background, and leaves the page.
void setBookPicture(Main& m, const AnswerButton& button, const std::string& link, SaveMode mode);

/// Gives the page a picture, and ends the image chooser.
void addImageLink(Main& m, const AnswerButton& button, const std::string& link);

}  // namespace moon

/*
 * Builds the tables through which scripts reach a button's parts. The plate's and the caption's
 * tables are made first because each then stores the other. `rect.shadow` is the shadow behind the
 * plate, while `text.shadow` belongs to the caption.
 */
#include "presentation/answers/button/script_objects.h"

#include "core/main.h"
#include "engine/sandbox/sandbox.h"
#include "presentation/answers/answer_button.h"

namespace moon {
namespace {

/// Scripts call `text.shadow.update()` after changing a caption, whether or not it has a drop shadow.
Table dropShadowObject(Main& m, const AnswerButton& button) {
    // Without a drop shadow, scripts get a bare table that holds only `update`.
    const Table object = button.dropShadow ? m.sandbox.wrap(button.dropShadow).asTable() : m.lua.newTable();
    // The function captures the two texts themselves, since the `button` reference need not
    // outlive this call.
    object.set("update", m.lua.function([dropShadow = button.dropShadow, caption = button.caption](
                                            const Args&) { updateDropShadow(dropShadow, caption); }));
    return object;
}

}  // namespace

Table toScriptObject(Main& m, const AnswerButton& button) {
    const Table rect = m.sandbox.wrap(button.plate).asTable();
    const Table text = m.sandbox.wrap(button.caption).asTable();

    rect.set("answerText", text);
    rect.set("shadow", m.sandbox.wrap(button.shadow));
    rect.set("bgImage", m.sandbox.wrap(button.bgImage.image));
    rect.set("image", m.sandbox.wrap(button.image.image));
    rect.set("icon", m.sandbox.wrap(button.icon.image));
    rect.set("topIcon", m.sandbox.wrap(button.topIcon));

    text.set("rect", rect);
    text.set("real_text", button.real_text);
    text.set("shadow", dropShadowObject(m, button));

    return m.lua.record({{"rect", rect}, {"text", text}});
}

}  // namespace moon

/*
 * Carries out the command words that set, flip or clear fields of an answer. Each word takes a
 * `Call`, reads its argument as a number, a JSON value, a list or plain text, and writes through
 * `store` or directly to the answer. Storing nil removes a field, so for many words a missing or
 * unfit argument is the way to clear it. Words that redirect an answer also erase the fields that
 * compete with the new destination, and work outside the answer goes to `call.host`.
 */
#include "authoring/commands/field_words.h"

#include <cctype>
#include <cmath>

#include "engine/variables.h"
#include "script/lua.h"
#include "script/utf8.h"

namespace moon::command {
namespace {

void eraseAll(const Call& call, std::initializer_list<Field> fields) {
    for (const Field field : fields) call.answer().erase(field);
}

// Sets the target page and erases what would lead elsewhere. Callers that want one of the erased
// fields must set it afterwards, as `leadBack` does.
void leadStraightTo(const Call& call, const Value& page) {
    call.answer().set(field::id, page);
    eraseAll(call, {field::isBack, field::onCurrent, field::backstepCount});
}

/// The blank behind the word belongs to the word; any further one to the argument.
std::string_view textArgument(const Call& call) {
    return call.argument.empty() ? call.argument : utf8::sub(call.argument, 2);
}

std::string withoutBlanks(std::string_view text) {
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

/// Whether the header is followed by a line that closes it. "ending = 1" is no such line.
bool isEmptyFunction(std::string_view body) {
    constexpr std::string_view kEnd = "\nend";
    if (!body.starts_with(kEnd)) return false;
    if (body == kEnd) return true;
    // The body is longer than `kEnd` here, so the index is valid. The cast is needed because
    // `isalnum` is undefined for negative values, which bytes of non-ASCII letters have where
    // `char` is signed.
    const auto next = static_cast<unsigned char>(body[kEnd.size()]);
    return std::isalnum(next) == 0 && next != '_';
}

/// Nil for an argument that names no page.
Value historyCondition(const Call& call) {
    const Value value = call.numberOrValue();
    // A table counts only with a first element, so an empty array names no page.
    return value.isTable() ? Value(call.list()) : value.orElse({});
}

}  // namespace

void storeNumber(Call& call) {
    call.store(call.number());
}

void storeList(Call& call) {
    call.store(call.list());
}

void storeTextList(Call& call) {
    const Table list = call.list();
    // Only the first element is examined; the others are stored as they come.
    call.store(list[1].isText() ? list : Table());
}

void storePicture(Call& call) {
    const Table list = call.list();
    const std::string link = list[1].asText().value_or("");
    // The ending must match exactly, in lower case: `a.png` is stored, while `a.PNG` clears the
    // field.
    call.store(link.ends_with(".jpg") || link.ends_with(".png") ? list : Table());
}

void storeColor(Call& call) {
    const Value value = call.json();
    // The palette's text of all commands names every colour, with an empty list for one that is not set.
    if (value.isTable() && value.asTable().empty()) return call.store({});
    // An argument that is no JSON, or a bare word, gives black, whereas `[]` has removed the field
    // above.
    call.store(value.orElse(call.lua.list({0, 0, 0})));
}

void storeScript(Call& call) {
    // An empty function removes the script. Otherwise the whole text is stored, header included,
    // and the check that follows only reports: it does not hold back or undo the storing.
    if (isEmptyFunction(call.argument)) return call.store({});
    call.store(call.text);
    call.host.checkScript(std::string(call.text));
}

void flip(Call& call) {
    const bool on = call.answer().has(call.field);
    // A flag that is off is switched on in either mode. One that is on is switched off by a single
    // command but left on in a batch, so running a batch twice does not undo it.
    if (!on || !call.noInversions) call.store(!on);
}

void flipAndStay(Call& call) {
    flip(call);
    const Answer answer = call.answer();
    // The rest applies only when the flag has ended up on: the answer then stays on its own page,
    // and the two calculating modes exclude each other.
    if (!answer.has(call.field)) return;
    answer.set(field::id, call.pageId);
    if (call.field == field::calculate) answer.set(field::super_calculate, false);
    if (call.field == field::super_calculate) answer.set(field::calculate, false);
}

void need(Call& call) {
    call.answer().set(field::need, historyCondition(call));
}

void needAndFlip(Call& call) {
    // A bare word keeps the condition stored earlier and changes the flag alone.
    if (!historyCondition(call).isNil()) need(call);
    call.store(!call.answer().has(call.field));
}

void leadTo(Call& call) {
    const auto page = call.number();
    // An empty page is looked for only when the argument gives no number.
    leadStraightTo(call, page ? Value(page) : Value(call.host.findEmptyPage()));
}

void leadHere(Call& call) {
    call.answer().set(field::id, call.pageId);
    call.answer().set(field::onCurrent, true);
}

void leadBack(Call& call) {
    // Comes first, because it erases the two fields set next. Without a number the answer goes
    // back 1 step.
    leadStraightTo(call, call.pageId);
    call.answer().set(field::isBack, true);
    call.answer().set(field::backstepCount, call.number().value_or(1));
}

void leadBackAndForget(Call& call) {
    leadBack(call);
    call.answer().set(field::forget, call.pageId);
}

void leadToBook(Call& call) {
    call.answer().set(field::targetbookid, call.number());
    // Without a number only the target book is cleared; the page and the way there stay as they
    // were.
    if (!call.number()) return;
    call.answer().set(field::id, kFirstPage);
    eraseAll(call, {field::onCurrent, field::isBack});
}

void leadByVariable(Call& call) {
    const Table list = call.list();
    call.answer().set(field::go_to, list);
    // Without a list `go_to` is cleared and the answer's destination is left alone.
    if (list) leadStraightTo(call, call.pageId);
}

void include(Call& call) {
    const Table list = call.list();
    call.answer().set(field::run, list);
    const Value page = list[1];
    if (page.isNumber()) call.answer().set(field::id, page);
    if (page.isText()) {
        // A text is first tried as a variable's name. Without a value, a name that `globalName`
        // accepts gives 0, and any other text is stored as it is.
        call.answer().set(field::id,
                          call.host.variable(page.view()).orElse(globalName(page.view()) ? Value(0) : page));
    }
}

void link(Call& call) {
    const std::string address = withoutBlanks(call.text);
    // The ending may stand anywhere in the address, so `a.jpg?x=1` is a page picture too. All
    // other addresses become the answer's link.
    if (address.find(".jpg") == std::string::npos && address.find(".png") == std::string::npos) {
        return call.answer().set(field::url, address);
    }
    // The host refuses while the app is busy; the text is then handed back as a caption and the
    // page is left unset.
    call.accepted = call.host.setPagePicture(address, call.answer(), call.pageId);
    if (call.accepted) call.answer().set(field::id, call.pageId);
}

void forget(Call& call) {
    call.answer().set(field::forget, call.numberOrValue());
}

void addToHistory(Call& call) {
    call.answer().set(field::addToHistory, call.numberOrValue().orElse({}));
}

void paidAnswer(Call& call) {
    const Table list = call.list();
    const auto price = list[2].asNumber();
    // Without a numeric price only the first element is kept.
    if (!price) return call.answer().set(field::paid_answer, list ? call.lua.list({list[1]}) : Table());
    if (*price < 0) call.host.reportBadPrice();
    // The price becomes a whole number that is not negative: 2.9 gives 2, 0 stays 0, and -3 is
    // reported and gives 1.
    list.set(2, *price < 0 ? 1 : std::floor(*price));
    call.answer().set(field::paid_answer, list);
}

void authorsAd(Call& call) {
    const std::string_view text = textArgument(call);
    // The bare word switches the field off when it is there, and otherwise switches it on with an
    // empty text.
    const bool switchesOff = text.empty() && call.answer().has(field::authorsAd);
    call.answer().set(field::authorsAd, switchesOff ? Value() : Value(text));
}

void timer(Call& call) {
    const Table list = call.list();
    // The old name has to be read before the field is overwritten. It is needed only when the
    // timer is being removed, to drop the running one.
    const auto old = call.answer().first(field::timer).toText();
    if (!list && old) call.host.dropTimer(*old);
    call.answer().set(field::timer, list);
}

void room(Call& call) {
    const Table list = call.list();
    // A list without a second element clears the field.
    call.answer().set(field::room, list.has(2) ? list : Table());
}

void initSounds(Call& call) {
    const Table list = call.list();
    call.answer().set(field::initSounds, list);
    // Links stand at the even positions: `["a", "x.mp3", "b", "y.mp3"]` fetches elements 2 and 4.
    // An element there that is no text is skipped.
    for (int position = 2; position <= list.size(); position += 2) {
        if (const auto link = list[position].asText()) call.host.fetchSound(*link);
    }
}

void input(Call& call) {
    call.answer().set(field::input_var, textArgument(call));
}

void updateModule(Call& call) {
    // Nothing changes in the answer yet; `Commands::takeModule` fills it in when the module
    // arrives.
    call.host.fetchModule(withoutBlanks(call.argument), call.answer(), call.pageId);
}

}  // namespace moon::command

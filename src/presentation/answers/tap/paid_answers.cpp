/*
 * Sells answers for an ad, for bookmarks or for runes. Each offer asks the reader first and puts
 * the answer's effects into a callback that runs after the payment: it calculates the variables
 * and then shows the next page. Callbacks that follow a dialog or a purchase go through
 * whileBookIsOpen, since the reader may have left the book by then.
 */
#include "presentation/answers/tap/paid_answers.h"

#include <cmath>

#include "core/core.h"
#include "core/main.h"
#include "economy/ads.h"
#include "economy/bookmarks.h"
#include "economy/levels.h"
#include "engine/answer_target.h"
#include "engine/engine.h"
#include "online/server/server_client.h"
#include "presentation/answers/tap/answer_route.h"
#include "script/numbers.h"

namespace moon {
namespace {

void creditAuthor(Main& m, const std::string& item) {
    // A book without an id credits nobody, and the answer goes on as usual.
    if (const auto book = m.book.bookId()) m.server.readers.tryAddSilver(*book, item);
}

void showAd(Main& m, const SharedButton& button) {
    const auto watched = [&m, button] {
        const Answer& answer = button->answer();
        m.operators.calculateVars(answer);
        showTarget(m, *button, arrivalOf(answer));
        if (answer.has(field::authorsAd)) creditAuthor(m, "ad");
    };
    const auto failed = [&m] {
        m.pipeline.showPageNew(AskedBy::Reader,
                               {.id = m.book.currentPage, .zr_transition = Arrival::Rect, .noCalc = true});
    };
    // The page leaves before the ad starts, so both callbacks have to bring a page: the target
    // after a watched ad, or the current page again after a failed one.
    m.pipeline.goAway(Leaving::Close2);
    m.ads.showAcceptedAd(watched, failed);
}

/// A negative price would pay the reader.
double bookmarkPrice(const Value& paidAnswer) {
    // The price is the second element of the list. A missing or non-numeric price becomes 1, and
    // so does a negative or infinite one: -3 gives 1, while 0 stays 0 and makes the answer free.
    const double price = paidAnswer[2].toNumber().value_or(1);
    return std::isfinite(price) && price >= 0 ? price : 1;
}

}  // namespace

void offerForAd(Main& m, const SharedButton& button) {
    const Value reward = button->answer().get(field::authorsAd);
    // Without a reward there is nothing to explain, so the ad starts with no dialog.
    if (!reward.truthy()) return showAd(m, button);
    m.dialogs.showMessage({
        .header = m.Rus("Реклама"),
        .text = m.Rus("Автор квеста предлагает вознаграждение ") + reward.toText().value_or("") +
                m.Rus(" за просмотр рекламы. Хотите поддержать автора и посмотреть рекламу?"),
        .answers = {{.text = "Да", .afterClose = whileBookIsOpen(m, [&m, button] { showAd(m, button); })},
                    {.text = "Нет"}},
    });
}

void offerForBookmarks(Main& m, const SharedButton& button) {
    const Value offer = button->answer().get(field::paid_answer);
    const double price = bookmarkPrice(offer);
    // The price is captured after its correction, so the author is credited with the same number
    // that the reader is charged.
    const auto paid = [&m, button, price] {
        creditAuthor(m, numberToText(price));
        m.operators.calculateVars(button->answer());
        changePage(m, button);
    };
    m.bookmarks.buySomethingForBookmarks(offer[1].toText().value_or(""), price, whileBookIsOpen(m, paid), {},
                                         Delivery::WithTheNextPage);
}

void offerForRunes(Main& m, const SharedButton& button) {
    const Value price = button->answer().get(field::costV2)[2];
    const double runes = price.toNumber().value_or(0);
    if (!m.levels.check_enough_runes(runes)) return;
    const auto buy = [&m, button, runes] {
        // Runes are taken only here, after the reader has confirmed.
        m.levels.sub_runes(runes);
        m.pipeline.startChange(AskedBy::Reader, [&m, button] {
            m.operators.calculateVars(button->answer());
            // nextId reads the variables, so the target is worked out after calculateVars and not
            // when the offer is made.
            m.pipeline.showPage(AskedBy::Reader, nextId(button->answer(), m.book.pages(), m.variables));
        });
    };
    m.alerts.showAlert(m.Rus("Платный ответ"),
                       m.Rus("Вы хотите купить этот ответ за ") + price.textForm() + m.Rus(" Древних Рун?"),
                       {{m.Rus("Купить"), whileBookIsOpen(m, buy)}, m.Rus("Отмена")});
}

}  // namespace moon

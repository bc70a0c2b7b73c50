/*
 * Leads a purchase from the question to the payment. `offer` compares the price with the balance
 * and opens either a confirmation or an offer to watch an ad. Dialogs answer later, so each answer
 * carries its own copy of the `Purchase`, and `pay` checks the book and the balance anew. Changes
 * to the balance go through `add`, which keeps the side menu in step.
 */
#include "economy/bookmarks.h"

#include "core/core.h"
#include "core/main.h"
#include "economy/ads.h"
#include "economy/notices.h"
#include "economy/show_page_again.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "script/numbers.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

// Completes the stem "заклад" after "купить": 1 gives "закладку", 2 to 4 give "закладки", 5 gives
// "закладок".
std::string_view endingOfPrice(double price) {
    if (price == 1) return "ку";
    return price == 2 || price == 3 || price == 4 ? "ки" : "ок";
}

// "Не хватает" takes another case than a price does: a shortage of 2 gives "закладок", where a
// price of 2 gives "закладки".
std::string_view endingOfShortage(double shortage) {
    return shortage > 1 ? "ок" : "ки";
}

}  // namespace

struct Bookmarks::Purchase {
    std::string title;
    double price;
    Callback onPaid;
    Callback onRefused;
    Delivery delivery;
    /// What the item is delivered into. Once it has gone, the item cannot be had.
    Owner buyer;
};

void Bookmarks::buySomethingForBookmarks(std::string title, double price, Callback onPaid, Callback onRefused,
                                         Delivery delivery) {
    const Owner buyer = delivery == Delivery::WithTheNextPage ? m.book.lifetime() : Owner();
    // Not a number fails this comparison too, which is how it becomes 1. A price of 0 stays 0.
    offer(
        {std::move(title), price >= 0 ? price : 1, std::move(onPaid), std::move(onRefused), delivery, buyer});
}

bool Bookmarks::covers(double price) const {
    return price <= m.profile.savesCount();
}

void Bookmarks::add(double count) {
    m.profile.savesCount.add(count);
    m.side_menu.redraw();
}

std::string Bookmarks::balanceSentence() const {
    return m.Rus(" Закладок в наличии: ") + numberToText(m.profile.savesCount()) + ".";
}

std::string Bookmarks::withUnit(double count, std::string_view russianEnding) const {
    const std::string_view englishEnding = count == 1 ? "" : "s";
    return (numberToText(count) + m.Rus(" заклад"))
        .append(m.Rus.language() == "ru" ? russianEnding : englishEnding);
}

void Bookmarks::offer(const Purchase& purchase) {
    if (covers(purchase.price)) {
        askToConfirm(purchase);
    } else {
        offerAd(purchase);
    }
}

void Bookmarks::askToConfirm(const Purchase& purchase) {
    m.dialogs.showMessage({
        .header = m.Rus("Покупка"),
        .text = m.Rus("Вы хотите купить ") + '"' + purchase.title + '"' + m.Rus(" за ") +
                withUnit(purchase.price, endingOfPrice(purchase.price)) + "?" + balanceSentence(),
        .answers = {{.text = m.Rus("Да"), .afterClose = [this, purchase] { pay(purchase); }},
                    {.text = m.Rus("Нет"), .afterClose = purchase.onRefused}},
    });
}

void Bookmarks::pay(const Purchase& purchase) {
    // The book was left while the question waited: nothing is bought, so nothing is taken.
    if (purchase.buyer.gone()) return;
    // The question may have waited behind another one that spent the same bookmarks.
    if (!covers(purchase.price)) return offerAd(purchase);
    // Taken, and noted as unsettled where needed, before `onPaid` runs, so that whatever the
    // callback does finds the payment already made.
    add(-purchase.price);
    if (purchase.delivery == Delivery::WithTheNextPage) m.profile.unsettledPayment.add(purchase.price);
    purchase.onPaid();
    m.profile.updateProfile();
}

// Closing this offer runs neither callback of the purchase.
void Bookmarks::offerAd(const Purchase& purchase) {
    const double shortage = purchase.price - m.profile.savesCount();
    m.dialogs.showMessage({
        .header = m.Rus("Не хватает закладок"),
        .text = m.Rus("Вам не хватает ") + withUnit(shortage, endingOfShortage(shortage)) + ". " +
                m.Rus("Запас можно пополнить: посмотрите рекламу по кнопке ниже.") + balanceSentence(),
        .answers = {{.text = m.Rus("Посмотреть рекламу"),
                     .afterClose = [this, purchase] { watchAd(purchase); }},
                    {.text = m.Rus("Закрыть")}},
    });
}

void Bookmarks::watchAd(const Purchase& purchase) {
    m.pipeline.goAway(Leaving::Close2);
    // At a price of 1 the ad itself pays: `onPaid` runs and the balance is untouched. At a price
    // of 3 with 1 in hand, the ad only raises the balance to 2, and the reader has to ask for the
    // item again.
    m.ads.showAcceptedAd(
        purchase.price == 1 ? purchase.onPaid : [this] { grantForAd(); }, [this] { showPageAgain(m); });
}

void Bookmarks::grantForAd() {
    add(1);
    // `watchAd` took the page away, so it has to come back here.
    showPageAgain(m);
    m.notices.animateSomeObject({.name = m.Rus("Закладки"), .imageFileName = "bookmark_item.png"});
    m.profile.updateProfile();
}

}  // namespace moon

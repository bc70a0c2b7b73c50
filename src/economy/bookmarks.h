#pragma once

#include <string>

#include "platform/timers.h"

namespace moon {

struct Main;

/// Where a purchase keeps what it buys.
enum class Delivery {
    /// In the profile, stored in one step with the payment.
    InTheProfile,
    /// In the book, stored when the next page is shown. Until then a restart gives the payment back.
    WithTheNextPage,
};

/// Spending bookmarks, the currency whose balance is the profile's `savesCount`.
class Bookmarks {
public:
    explicit Bookmarks(Main& m) : m(m) {}

    /// Asks the reader to confirm the price, or offers an ad when the balance is short. A price below
    /// zero, or not a number, counts as one.
    ///
    /// `onPaid` runs at most once, and shows a page: an ad, which pays for an item of one bookmark, has
    /// taken the old one away. `onRefused` runs when the reader declines the confirmation.
    void buySomethingForBookmarks(std::string title, double price, Callback onPaid, Callback onRefused = {},
                                  Delivery delivery = Delivery::InTheProfile);

    bool covers(double price) const;
    /// The sentence that ends every question about a price, with its leading blank.
    std::string balanceSentence() const;

private:
    struct Purchase;

    void add(double count);
    void offer(const Purchase& purchase);
    void askToConfirm(const Purchase& purchase);
    void pay(const Purchase& purchase);
    void offerAd(const Purchase& purchase);
    void watchAd(const Purchase& purchase);
    void grantForAd();
    std::string withUnit(double count, std::string_view russianEnding) const;

    Main& m;
};

}  // namespace moon

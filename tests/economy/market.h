#pragma once

#include "core/profile.h"
#include "economy/ad_network.h"
#include "economy/ads.h"
#include "engine/variables.h"
#include "support/app/test_app.h"

namespace moon::test {

/// A book with a paid answer of each kind. Every showing of the market adds a visit.
inline constexpr std::string_view kMarket = R"([
    {"id": 1, "text": "Ворота.", "answers": [{"id": 2, "text": "Войти"}]},
    {"id": 2, "text": "Рынок.", "answers": [
        {"id": 2, "calculate": true, "var_add": ["visits", 1]},
        {"id": 3, "text": "Яблоко", "paid_answer": ["Яблоко", 1], "var_add": ["goods", 1]},
        {"id": 3, "text": "Меч", "paid_answer": ["Меч", 3], "var_add": ["goods", 10]},
        {"id": 3, "text": "Зазывала", "showAd": true, "var_add": ["goods", 100]},
        {"id": 3, "text": "Уйти", "var_set": ["global reputation", 7, "global safePage", 3, "tired", 1]}]},
    {"id": 3, "text": "Дорога.", "answers": [{"id": 2, "text": "Вернуться"}]}])";

/// A reader who stands in the market with this many bookmarks.
class MarketApp : public TestApp {
public:
    explicit MarketApp(int bookmarks, AppSetup setup = singleBook(kMarket)) : TestApp(std::move(setup)) {
        m().profile.savesCount.set(bookmarks);
        m().profile.updateProfile();
        tap("Войти");
    }

    double bookmarks() const { return m().profile.savesCount(); }
    Value variable(std::string_view name) const { return m().variables.valueOf(name); }
};

/// An advertising service whose ads never arrive.
struct DeadAdNetwork final : AdNetwork {
    static DeadAdNetwork& installIn(const TestApp& app) {
        app.m().ads.adNetwork = std::make_unique<DeadAdNetwork>();
        return static_cast<DeadAdNetwork&>(*app.m().ads.adNetwork);
    }

    void init() override {}
    void load(AdType) override { ++loads; }
    bool isLoaded(AdType) const override { return false; }
    void show(AdType) override {}

    int loads = 0;
};

}  // namespace moon::test

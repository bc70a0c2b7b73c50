#pragma once

#include <functional>
#include <map>
#include <string>

namespace moon {

/// Named events for the analytics services. No edition connects one, so the events go nowhere.
class Analytics {
public:
    using Fields = std::map<std::string, std::string>;
    using Service = std::function<void(const std::string& event, const Fields& fields)>;

    void logEvent(const std::string& event, const Fields& fields = {}) const { newAnalytics(event, fields); }

    void logAdStarted() const { logToBoth("ad_started"); }
    void logAdSuccess() const { logToBoth("ad_success"); }

    Service newAnalytics = inert;
    /// A social network's service, which hears of ads only.
    Service socialAnalytics = inert;

private:
    static void inert(const std::string&, const Fields&) {}

    void logToBoth(const std::string& event) const {
        newAnalytics(event, {});
        socialAnalytics(event, {{"value", "1"}});
    }
};

}  // namespace moon

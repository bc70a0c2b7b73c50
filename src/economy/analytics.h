#pragma once

#include <map>
#include <string>

namespace moon {

struct Main;

/// Named events for an analytics service.
class Analytics {
public:
    explicit Analytics(Main& m);

    void logEvent(const std::string& name, const std::map<std::string, std::string>& fields = {});

private:
    Main& m;
};

}  // namespace moon

#pragma once

#include <functional>
#include <string>

#include "online/server/web_translator.h"
#include "script/value.h"

namespace moon {

struct Main;

/// The services that are not the maker's. Their requests are never retried and overtake nothing.
class OutsideServices {
public:
    explicit OutsideServices(Main& m);

    /// Has the online code runner check a script. The listener gets its reply, a record whose `Errors`
    /// names what is wrong. Without such a reply a toast is shown and the listener is not called.
    void luaCheck(const std::string& code, const std::function<void(const Table& reply)>& listener);

    WebTranslator translator;

private:
    Main& m;
};

}  // namespace moon

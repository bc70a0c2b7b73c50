#pragma once

#include <functional>
#include <string>

#include "online/server/transport.h"
#include "script/value.h"

namespace moon {

/// The requests that authors' scripts may make too; it puts them into the scripts' environment.
class ScriptRequests {
public:
    using ValueCallback = std::function<void(const Value&)>;

    ScriptRequests(Main& m, Transport& transport);

    /// Fetches a module's text from any address, and runs nothing. When there is none to be had, a toast
    /// says so and `done` is not called.
    void loadLua(const std::string& address, const std::function<void(const std::string&)>& done);

    /// The crowd translation. The first gives the decoded answer, the second its text; both give nil
    /// when they give up.
    void loadEmptyLocaleString(const std::string& language, const ValueCallback& done);
    void saveLocaleString(const std::string& language, const std::string& id, const std::string& text,
                          const ValueCallback& done);

private:
    void offerToScripts();
    void sendLocaleRequest(HttpRequest post, const ValueCallback& done,
                           const std::function<Value(const HttpAnswer&)>& read);

    Main& m;
    Transport& transport_;
};

}  // namespace moon

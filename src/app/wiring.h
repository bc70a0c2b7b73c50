#pragma once

#include <memory>

namespace moon {

class CoreHost;
struct Main;
struct Ports;

/// Serves what the core and the engine need from above, by calling the feature objects of `m`.
/// It may be built before them.
class Wiring {
public:
    explicit Wiring(Main& m);
    ~Wiring();

    CoreHost& coreHost() const;
    Ports ports() const;

private:
    struct Adapters;
    std::unique_ptr<Adapters> adapters_;
};

}  // namespace moon

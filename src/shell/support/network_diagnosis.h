#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/http.h"
#include "platform/scene/shapes.h"
#include "platform/scene/text.h"
#include "shell/cover_window.h"

namespace moon {

struct Main;

/// The window that probes two public sites and the server, and says where the trouble lies.
class NetworkDiagnosis {
public:
    explicit NetworkDiagnosis(Main& m) : m(m) {}

    void networkDiagWindow();

private:
    enum class Result { Waiting, Answered, NoAnswer, BalancePage };
    static constexpr std::size_t kProbes = 3;

    void draw(const Group& content);
    void probe(std::size_t row);
    void record(std::size_t row, const std::optional<HttpAnswer>& answer);
    /// Says whether the probes are under way or have all been heard.
    std::string title() const;
    void paintDot(std::size_t row) const;
    void giveVerdict();
    void close();
    bool any(Result result) const;

    Main& m;
    CoverWindow window_{m, 5, Color::grey(0.15)};
    std::array<Result, kProbes> results_{};
    std::array<Circle, kProbes> dots_;
    Text title_;
    bool finished_ = false;
    Lifetime probing_;
};

}  // namespace moon

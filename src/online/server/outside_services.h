#pragma once

#include "core/translator.h"

namespace moon {

struct Main;

/// The translation service and the code runner.
class OutsideServices {
public:
    explicit OutsideServices(Main& m);

    void translateViaYandex(const std::string& text, TranslationService::Completion done,
                            const std::string& language);

private:
    Main& m;
};

}  // namespace moon

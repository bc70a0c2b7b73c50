// Turns the sources under content/ into the files of the bundle, one kind of content per run.
// A new kind needs a row in kSteps and a bundle_step() line in content/CMakeLists.txt.

#include <QGuiApplication>
#include <iostream>
#include <string_view>

#include "bundle/books/books.h"
#include "bundle/cards.h"
#include "bundle/pictures.h"
#include "bundle/sounds/sounds.h"
#include "bundle/step.h"
#include "bundle/translations.h"

namespace {

using namespace moon::bundle;

struct Step {
    std::string_view name;
    void (*build)(const Folders&);
};

constexpr Step kSteps[] = {
    {"cards", buildCards},
    {"books", buildBooks},
    {"pictures", buildPictures},
    {"sounds", buildSounds},
    {"translations", buildTranslations},
};

const Step* findStep(std::string_view name) {
    for (const Step& step : kSteps) {
        if (step.name == name) return &step;
    }
    return nullptr;
}

void printUsage() {
    std::cerr << "Usage: bundle-builder STEP CONTENT_DIR BUNDLE_DIR\nSteps:";
    for (const Step& step : kSteps) std::cerr << ' ' << step.name;
    std::cerr << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const Step* step = argc == 4 ? findStep(argv[1]) : nullptr;
    if (!step) {
        printUsage();
        return 2;
    }

    // Lettering in a picture needs Qt's fonts, but a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        step->build({.content = argv[2], .bundle = argv[3]});
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

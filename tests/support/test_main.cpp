#include <gmock/gmock.h>

#include <QApplication>

int main(int argc, char** argv) {
    // No test needs a display or a sound card.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");

    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

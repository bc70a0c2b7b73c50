/*
 * Starts the shared launcher as the single-book edition, titled with the application's display
 * name.
 */
#include "app/launch.h"

int main(int argc, char** argv) {
    using namespace moon;
    return launch(
        {.name = "glass-beacon", .title = application::displayName, .edition = Edition::singleBook()}, argc,
        argv);
}

/*
 * Starts the shared launcher as the multi-book edition, under a fixed Russian title.
 */
#include "app/launch.h"

int main(int argc, char** argv) {
    using namespace moon;
    return launch({.name = "moon-scrolls", .title = "Лунные свитки", .edition = Edition::multiBook()}, argc,
                  argv);
}

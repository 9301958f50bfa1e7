/*
 * Holds the screen size in two variables, which a registered static reset puts back to 1280 x 720.
 */
#include "engine/app/screen.h"

#include "engine/core/static_reset.h"

namespace engine {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
const bool registered = StaticReset::add([] { Screen::reset(); });
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    // Neither side drops below 1: setSize(0, 600) gives 1 x 600.
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

void Screen::reset() { setSize(1280, 720); }

}  // namespace engine

#pragma once

namespace engine {

// The size of the screen (or window) in pixels. Headless runs use 1280 x 720 unless a test sets it.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    static void reset();
};

}  // namespace engine

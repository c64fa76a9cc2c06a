#pragma once
// The game window's size in pixels, full-screen flag and pixel density. Front ends report the display's
// own size with `setDisplaySize`; the game asks for a resolution with `SetResolution` (the options
// screen sets a fraction of the display's size). State belongs to the running engine (see DisplayState.h).
#include "engine/core/Reflection.h"

namespace eng {

struct ScreenState {
    int width = 1920, height = 1080;              // current resolution
    int displayWidth = 1920, displayHeight = 1080;  // the display's own size ("native")
    bool fullScreen = true;
    float dpi = 96;
    static void reflect(RecordBuilder<ScreenState>& r) {
        r.field("width", &ScreenState::width)
            .field("height", &ScreenState::height)
            .field("displayWidth", &ScreenState::displayWidth)
            .field("displayHeight", &ScreenState::displayHeight)
            .field("fullScreen", &ScreenState::fullScreen)
            .field("dpi", &ScreenState::dpi);
    }
};

struct Screen {
    static int width();
    static int height();
    static bool fullScreen();
    static float dpi();
    static int displayWidth();
    static int displayHeight();
    // Asks for a resolution. Sizes below 1 or above 16384 are logged and ignored.
    static void SetResolution(int width, int height, bool fullScreen);
    // Front ends and tests: the display's size (also becomes the current resolution) and density.
    static void setDisplaySize(int width, int height, float dpi = 96);
};

}  // namespace eng

/*
 * Reads and writes the window's size, mode and density in the ScreenState of the current
 * DisplayState, so nothing is kept here and the answers follow whichever state is current. Both
 * setters check the size before they write, so a refused call leaves the old values whole.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"
#include "engine/render/DisplayState.h"

namespace eng {
namespace {
ScreenState& st() { return DisplayState::current().screen; }
// Both ends are allowed: 1 and 16384 pass, 0 and 16385 do not.
bool validSize(int w, int h) { return w >= 1 && h >= 1 && w <= 16384 && h <= 16384; }
}  // namespace

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
bool Screen::fullScreen() { return st().fullScreen; }
float Screen::dpi() { return st().dpi; }
int Screen::displayWidth() { return st().displayWidth; }
int Screen::displayHeight() { return st().displayHeight; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (!validSize(width, height)) {
        log::warn("Screen resolution {} x {} refused", width, height);
        return;
    }
    ScreenState& s = st();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
}

void Screen::setDisplaySize(int width, int height, float dpi) {
    if (!validSize(width, height)) {
        log::warn("Display size {} x {} refused", width, height);
        return;
    }
    ScreenState& s = st();
    s.displayWidth = s.width = width;
    s.displayHeight = s.height = height;
    // A density of zero or less keeps the previous one, though the new size is still taken.
    if (dpi > 0) s.dpi = dpi;
}

}  // namespace eng

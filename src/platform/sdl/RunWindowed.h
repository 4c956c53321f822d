#pragma once

#include "platform/HostApp.h"

#include <functional>

namespace ysmar::platform::sdl {

// Runs the game in a window: opens the 640 by 448 window titled "Thaloric", makes the
// program's folder the working directory, tells the game the window's size
// (app.resize), then calls onOpen with the window's controls (full screen, quit) so the
// game can start up, and runs the frame loop at the game's frame rate (kFramesPerSecond) until
// the window is closed or the game quits.
//
// Returns 0 after a normal end. When no window can be opened (no display, no video
// driver) it writes one trace line and returns 1 without calling onOpen.
//
// Only the video and event parts of SDL are started and stopped here; sound code starts
// and stops SDL's audio part itself.
int runWindowed(HostApp& app, const std::function<void(WindowControl&)>& onOpen = {});

}  // namespace ysmar::platform::sdl

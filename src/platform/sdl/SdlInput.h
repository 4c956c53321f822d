#pragma once

#include "platform/HostApp.h"

#include <SDL.h>

#include <vector>

namespace ysmar::platform::sdl {

// The game's key code for an SDL key: 8 Backspace, 13 Enter (either Enter key),
// 27 Escape, 37-40 Left/Up/Right/Down, 46 Delete; 0 for every key the game does not use.
int gameKeyCode(SDL_Keycode key);

// The character codes of SDL text input (UTF-8): each printable ASCII character (32-126)
// in order; anything else (accented letters, other scripts, control characters) is
// dropped, because the game's font and text fields know only printable ASCII.
std::vector<int> gameCharCodes(const char* utf8);

// The double-click time in seconds that SDL's hint (or its environment variable of the
// same name) gives in milliseconds: a whole number above 0 and up to 2000; 0 when the hint
// is unset or unusable.
double doubleClickSeconds(const char* hintMilliseconds);
// The double-click distance in pixels that SDL's radius hint (or its environment variable)
// gives: a whole number from 0 to 1000; -1 when the hint is unset or unusable.
double doubleClickDistance(const char* hintPixels);

// Hands one SDL input event to the game, translated:
// - a key press (and each auto-repeat) of a key the game uses is keyDown(code, 0), its
//   release keyUp(code, 0); other keys are dropped;
// - each typed character is keyDown(0, char);
// - left-button presses and releases are mouseDown/mouseUp at the window position, other
//   buttons are dropped; mouse motion is mouseMove.
// Returns true when the event was an input event (whether or not anything was sent).
bool deliverInput(const SDL_Event& event, HostApp& app);

}  // namespace ysmar::platform::sdl

#pragma once

#include "platform/Event.h"

namespace ysmar::platform {

// Key codes: 8 Backspace, 13 Enter, 27 Escape, 37-40 Left, Up, Right, Down, 46 Delete,
// 0 for a key-down that only types a character. Character codes are printable ASCII
// 32-126 or the Unicode code point of a letter past ASCII (160 and up), 0 for none.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    static constexpr int BACKSPACE = 8;
    static constexpr int ENTER = 13;
    static constexpr int ESCAPE = 27;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int DELETE = 46;

    KeyboardEvent(std::string type, int keyCode, int charCode);

    int keyCode;
    int charCode;
};

}  // namespace ysmar::platform

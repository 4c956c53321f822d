#pragma once

#include "platform/Event.h"

namespace ysmar::platform {

// Left-button and pointer events. Stage coordinates are window pixels; local coordinates
// are in the space of the object that was hit (the target), whichever listener sees them.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";

    MouseEvent(std::string type, double stageX, double stageY, double localX, double localY, bool buttonDown);

    double stageX;
    double stageY;
    double localX;
    double localY;
    bool buttonDown;
};

}  // namespace ysmar::platform

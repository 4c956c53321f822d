/*
 * Constructs a mouse event, passing the type to Event with fixed flags and storing coordinates and
 * button state unchanged.
 */
#include "platform/MouseEvent.h"

#include <utility>

namespace ysmar::platform {

MouseEvent::MouseEvent(std::string type, double stageX, double stageY, double localX, double localY,
                       bool buttonDown)
    : Event(std::move(type), true, false),
      stageX(stageX),
      stageY(stageY),
      localX(localX),
      localY(localY),
      buttonDown(buttonDown) {}

}  // namespace ysmar::platform

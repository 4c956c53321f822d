/*
 * Constructs a keyboard event, passing the type to Event and keeping both codes unchanged.
 */
#include "platform/KeyboardEvent.h"

#include <utility>

namespace ysmar::platform {

KeyboardEvent::KeyboardEvent(std::string type, int keyCode, int charCode)
    : Event(std::move(type), true, false), keyCode(keyCode), charCode(charCode) {}

}  // namespace ysmar::platform

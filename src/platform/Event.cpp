/*
 * Builds an Event from its type and flags; every other field starts cleared.
 */
#include "platform/Event.h"

#include <utility>

namespace ysmar::platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

}  // namespace ysmar::platform

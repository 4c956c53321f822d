/*
 * Lengths and distances use std::hypot, which avoids overflow and underflow in the squares.
 */
#include "platform/Point.h"

#include <cmath>

namespace ysmar::platform {

double Point::length() const {
    return std::hypot(x, y);
}

double Point::distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace ysmar::platform

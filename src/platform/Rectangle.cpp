/*
 * Computes overlap and bounding union from edge coordinates. intersects is true only for an
 * overlap of positive area, so rectangles that merely touch do not intersect.
 */
#include "platform/Rectangle.h"

#include <algorithm>

namespace ysmar::platform {

bool Rectangle::intersects(const Rectangle& o) const {
    return !intersection(o).isEmpty();
}

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(left(), o.left());
    double t = std::max(top(), o.top());
    double r = std::min(right(), o.right());
    double b = std::min(bottom(), o.bottom());
    // Touching edges give r == l, so no overlap is found. For example, (0,0,10,10) and (10,0,5,5)
    // yield an empty rectangle.
    if (r <= l || b <= t) {
        return {};
    }
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    if (isEmpty()) {
        return o;
    }
    if (o.isEmpty()) {
        return *this;
    }
    double l = std::min(left(), o.left());
    double t = std::min(top(), o.top());
    double r = std::max(right(), o.right());
    double b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

}  // namespace ysmar::platform

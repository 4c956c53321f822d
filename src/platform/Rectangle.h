#pragma once

#include "platform/Point.h"

namespace ysmar::platform {

// An axis-aligned rectangle: top-left corner plus size. A rectangle with a width or
// height of zero or less is empty.
class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges are inside, right and bottom edges are not.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const;
    // The overlap of both; an empty rectangle when they do not overlap.
    Rectangle intersection(const Rectangle& o) const;
    // The smallest rectangle holding both; an empty rectangle does not count.
    Rectangle unionWith(const Rectangle& o) const;
    Rectangle offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    bool operator==(const Rectangle& o) const = default;
};

}  // namespace ysmar::platform

/*
 * A plain pair of doubles with component-wise add and subtract. equals and operator== compare
 * exactly, so values that differ only by rounding are unequal.
 */
#pragma once

namespace ysmar::platform {

// A position or offset in some coordinate space.
class Point {
public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    double length() const;
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    static double distance(const Point& a, const Point& b);

    bool operator==(const Point& o) const = default;
};

}  // namespace ysmar::platform

#pragma once

#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace ysmar::platform {

// A 2-D affine transform. A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
class Matrix {
public:
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    static Matrix translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (radians), then translate.
    static Matrix box(double scaleX, double scaleY, double rotationRadians, double tx, double ty);

    void identity() { *this = Matrix(); }
    // Appends m: afterwards this matrix applies itself first, then m.
    void concat(const Matrix& m);
    // Turns this matrix into its inverse. A matrix that cannot be inverted (zero scale)
    // becomes the identity with its translation negated, so nothing divides by zero.
    void invert();
    Matrix inverted() const;
    bool invertible() const;
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool isTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    bool operator==(const Matrix& o) const = default;
};

// p * q: apply p, then q (the same as p.concat(q)).
Matrix operator*(const Matrix& p, const Matrix& q);

}  // namespace ysmar::platform

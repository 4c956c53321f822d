/*
 * Implements the affine transform's arithmetic. concat multiplies this matrix by m on the right,
 * treating points as row vectors, so scale, rotate and operator* all keep the existing transform
 * first and apply the new one after.
 */
#include "platform/Matrix.h"

#include <algorithm>
#include <cmath>

namespace ysmar::platform {

Matrix Matrix::box(double scaleX, double scaleY, double rotationRadians, double tx, double ty) {
    double cs = std::cos(rotationRadians);
    double sn = std::sin(rotationRadians);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, tx, ty};
}

void Matrix::concat(const Matrix& m) {
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    // The translation goes through m's linear part, and then m's own translation is added.
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

bool Matrix::invertible() const {
    double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

void Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        *this = translation(-tx, -ty);
        return;
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The inverse translation is minus the inverted linear part applied to (tx, ty).
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    m.invert();
    return m;
}

// Adding directly gives the same result as concatenating translation(dx, dy) afterwards.
void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) {
    concat(scaling(sx, sy));
}

void Matrix::rotate(double radians) {
    concat(box(1, 1, radians, 0, 0));
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {transformPoint({r.left(), r.top()}), transformPoint({r.right(), r.top()}),
                  transformPoint({r.left(), r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // All four corners are mapped because a rotation or mirror can move any of them to an extreme.
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix operator*(const Matrix& p, const Matrix& q) {
    Matrix r = p;
    r.concat(q);
    return r;
}

}  // namespace ysmar::platform

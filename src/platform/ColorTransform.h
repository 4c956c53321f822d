#pragma once

namespace ysmar::platform {

// Per-channel colour change: channel * multiplier + offset, with offsets in 0..255 units.
// The result is clamped to 0..255 only when a pixel is finally written, so an alpha
// multiplier above 1 below a half-transparent parent still comes out as the product.
class ColorTransform {
public:
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double r, double g, double b, double a = 1, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(r),
          greenMultiplier(g),
          blueMultiplier(b),
          alphaMultiplier(a),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // Applies `inner` first, then this transform: the transform a child gets when this
    // is its parent's (concatenated) transform and `inner` is its own.
    void concat(const ColorTransform& inner);
    bool isIdentity() const;
    // Only the alpha multiplier differs from identity.
    bool onlyAlpha() const;

    bool operator==(const ColorTransform& o) const = default;
};

}  // namespace ysmar::platform

/*
 * Composes colour transforms and checks whether they differ from identity.
 */
#include "platform/ColorTransform.h"

namespace ysmar::platform {

void ColorTransform::concat(const ColorTransform& inner) {
    // The offsets are updated before the multipliers because they need this transform's unchanged
    // multipliers: an outer alpha multiplier of 0.5 over an inner alpha offset of 100 adds 50.
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

bool ColorTransform::isIdentity() const {
    // This is an exact floating-point comparison with the default transform.
    return *this == ColorTransform();
}

bool ColorTransform::onlyAlpha() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
           greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

}  // namespace ysmar::platform

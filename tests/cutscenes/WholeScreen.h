#pragma once

#include "platform/BitmapData.h"
#include "platform/Matrix.h"
#include "shell/Main.h"

namespace ysmar::test {

// The whole logical screen as drawn: the view, the layers over it and the windows.
inline platform::BitmapData wholeScreen() {
    auto inner = Main::instance->inner;
    platform::BitmapData image(320, 224, false, 0xFF000000);
    for (int i = 0; i < inner->numChildren(); ++i) {
        auto child = inner->getChildAt(i);
        platform::Matrix m = child->matrix();
        image.draw(*child, &m);
    }
    return image;
}

}  // namespace ysmar::test

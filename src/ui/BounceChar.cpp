/*
 * Builds the sprite for one character of a bouncing text from its code, places it at x and starts
 * it transparent.
 */
#include "ui/BounceChar.h"

#include "shell/Main.h"
#include "ui/Text.h"

namespace ysmar::ui {

BounceChar::BounceChar(int code, double x, std::uint32_t colour) {
    if (code >= 33) {
        Text::initTilesheet();
        // Font tiles begin at code 33, so code 33 draws tile 0 and code 40 draws tile 7.
        graphics().drawTiles(Text::tilesheet, {0.5, 0.5, double(code - 33)});
        Text::_setColor(*this, colour);
    } else if (code < 32 && code >= 0) {
        Main::drawCore(graphics(), {-2.5, -2.5, double(code + 8)});
    }
    setX(x);
    setAlpha(0);
}

}  // namespace ysmar::ui

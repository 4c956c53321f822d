/*
 * Runs the flash's frame counter. create attaches enter_frame to an owned instance, and each frame
 * with no menu open advances ct and sets alpha from it. At ct 13 the flash takes itself off its
 * parent and stops listening.
 */
#include "world/LightAnim.h"

#include "battle/BattleRenderer.h"
#include "platform/ColorTransform.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ysmar::world {

LightAnim::LightAnim(bool forward, int picture, int colour, double max_a, bool noBlue) : max_a(max_a) {
    BattleRenderer::drawBackground(graphics(), picture, 0, 0);
    if (!forward) {
        // Mirrored about x = 0, then moved 320 right, so the flipped picture covers the same
        // 320-wide span.
        setScaleX(-1);
        setX(320);
    }
    if (noBlue) {
        platform::ColorTransform c = colorTransform();
        c.blueMultiplier = 0;
        setColorTransform(c);
        // Moves 100 in the facing direction: forward ends at 100, mirrored at 320 - 100 = 220.
        setX(x() + scaleX() * 100);
    } else if (colour != -1) {
        ui::Text::_setColor(*this, static_cast<std::uint32_t>(colour));
    }
    setAlpha(0);
}

std::shared_ptr<LightAnim> LightAnim::create(bool forward, int picture, int colour, double max_a, bool noBlue) {
    auto flash = std::make_shared<LightAnim>(forward, picture, colour, max_a, noBlue);
    flash->addEventListener(platform::Event::ENTER_FRAME, flash.get(), &LightAnim::enter_frame);
    return flash;
}

LightAnim::~LightAnim() {
    removeAllEventListeners();
}

void LightAnim::enter_frame(platform::Event&) {
    if (!Main::menus.empty()) {
        return;
    }
    ct += 1;
    if (ct < 10) {
        // ct 1..5 gives max_a/5 up to max_a; ct 6..9 gives 0.8, 0.6, 0.4, 0.2 of max_a; ct 10..12
        // falls through to zero.
        setAlpha(ct <= 5 ? max_a * ct / 5 : max_a * (10 - ct) / 5);
        return;
    }
    setAlpha(0);
    if (ct >= 13) {
        // The held reference keeps this object alive through removeChild while its own handler is
        // still running.
        auto keep = shared_from_this();
        if (auto p = parent()) {
            p->removeChild(keep);
        }
        removeEventListener(platform::Event::ENTER_FRAME, this, &LightAnim::enter_frame);
    }
}

}  // namespace ysmar::world

/*
 * Adds a white flash to a Shake. start() puts the flash on the target before attaching the shake,
 * and each frame flickers the flash before the base shake step runs.
 */
#include "cutscenes/ShakeFlash.h"

#include "shell/Main.h"

namespace ysmar::cutscenes {

ShakeFlash::ShakeFlash(const std::shared_ptr<platform::Sprite>& target, double ct, double power,
                       std::function<void()> onEnd, std::shared_ptr<platform::Sprite> flash)
    : Shake(target, ct, power, std::move(onEnd)), flash_(std::move(flash)) {
    flash_->graphics().beginFill(0xFFFFFF, 1);
    // An opaque white 320 by 224 rectangle drawn from the flash sprite's origin.
    flash_->graphics().drawRect(0, 0, 320, 224);
    flash_->graphics().endFill();
}

std::shared_ptr<ShakeFlash> ShakeFlash::start(const std::shared_ptr<platform::Sprite>& target, double ct,
                                              double power, std::function<void()> onEnd,
                                              const std::shared_ptr<platform::Sprite>& flash) {
    auto shake = std::make_shared<ShakeFlash>(target, ct, power, std::move(onEnd), flash);
    target->addChild(flash);
    attach(shake, *target);
    return shake;
}

void ShakeFlash::enter_frame(platform::Event& e) {
    // A shown flash always hides on the next frame, so it never stays up for two frames in a row.
    if (flash_->visible()) {
        flash_->setVisible(false);
    } else {
        flash_->setVisible(Main::uniform() < 0.2);
    }
    Shake::enter_frame(e);
}

}  // namespace ysmar::cutscenes

#pragma once

#include "platform/Sprite.h"
#include "shell/Shake.h"

#include <functional>
#include <memory>

namespace ysmar::cutscenes {

// A shake with white flashes: each frame a shown flash goes away, or a hidden one comes
// with a chance of one in five. The flash stays on the target as it was when the shake
// ends; its owner removes or hides it.
class ShakeFlash : public Shake {
public:
    static std::shared_ptr<ShakeFlash> start(const std::shared_ptr<platform::Sprite>& target, double ct,
                                             double power, std::function<void()> onEnd,
                                             const std::shared_ptr<platform::Sprite>& flash);

    ShakeFlash(const std::shared_ptr<platform::Sprite>& target, double ct, double power, std::function<void()> onEnd,
               std::shared_ptr<platform::Sprite> flash);

    const std::shared_ptr<platform::Sprite>& flash() const { return flash_; }

protected:
    void enter_frame(platform::Event& e) override;

    std::shared_ptr<platform::Sprite> flash_;
};

}  // namespace ysmar::cutscenes

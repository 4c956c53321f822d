/*
 * Shows a skill picture centred on a point, fades it in and out on its own frame counter, then
 * detaches it from its parent.
 */
#include "battle/SkillIcon.h"

#include "shell/Main.h"

namespace ysmar {

SkillIcon::SkillIcon(int id, double x, double y) {
    // The -15.5 offsets centre the picture on the icon's origin.
    Main::drawCore(graphics(), {-15.5, -15.5, static_cast<double>(Main::SKILL_ST + id)});
    setAlpha(0);
    setX(x);
    setY(y);
}

SkillIcon::~SkillIcon() {
    removeAllEventListeners();
}

std::shared_ptr<SkillIcon> SkillIcon::create(int id, double x, double y) {
    auto icon = std::make_shared<SkillIcon>(id, x, y);
    icon->addEventListener(platform::Event::ENTER_FRAME, icon.get(), &SkillIcon::update);
    return icon;
}

void SkillIcon::update(platform::Event&) {
    if (!Main::menus.empty()) {
        return;
    }
    // Trace: ct 1 to 9 gives alpha 0.075 to 0.675; ct 10 gives 0.75; ct 19 gives 0.075; ct 20
    // removes the icon.
    ++ct;
    if (ct <= 9) {
        setAlpha(0.075 * ct);
    } else if (ct == 20) {
        // Holds the icon while it removes its own listener and detaches from its parent.
        auto keep = shared_from_this();
        removeEventListener(platform::Event::ENTER_FRAME, this, &SkillIcon::update);
        if (auto p = parent()) {
            p->removeChild(keep);
        }
    } else {
        setAlpha(0.75 * (1 - (ct - 10) / 10.0));
    }
}

}  // namespace ysmar

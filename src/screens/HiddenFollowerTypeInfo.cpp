/*
 * Shows one species page. created() draws it with addInfo in hidden mode and keeps the links, and
 * mouse_up lets clickLinks take a release before the window does.
 */
#include "screens/HiddenFollowerTypeInfo.h"

namespace ysmar::ui {

HiddenFollowerTypeInfo::HiddenFollowerTypeInfo(const FollowerType& species)
    : Window(280, 177, 1, true, 2, true), type_(species) {}

void HiddenFollowerTypeInfo::created() {
    links_ = FollowerTypeInfo::addInfo(type_, *this, 4, 4, true);
}

void HiddenFollowerTypeInfo::mouse_up(platform::MouseEvent& e) {
    if (modal_ && isPaused()) {
        return;
    }
    if (FollowerTypeInfo::clickLinks(links_, type_, e.stageX, e.stageY)) {
        return;
    }
    Window::mouse_up(e);
}

}  // namespace ysmar::ui

/*
 * Offers the three starting species of an alignment as pages of a slide list, each drawn by
 * FollowerTypeInfo with a "Choose" button. canViewCur limits the slide list's pages 0 to 8 to the
 * alignment's three. doSelect closes the window once and reports the current species. A user close
 * opens a quit confirmation and keeps the window open. mouse_up lets clicks on skill links go
 * first, using the links that loadCur stored.
 */
#include "screens/SelectFollower.h"

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"

namespace ysmar::ui {

namespace {

// Any alignment outside 0 to 2 is treated as 1.
int clampAlignment(int alignment) {
    return alignment >= 0 && alignment <= 2 ? alignment : 1;
}

}  // namespace

int SelectFollower::firstSpecies(int alignment) {
    // Good gods start among species 0 to 2, evil ones 3 to 5, neutral ones 6 to 8.
    static constexpr int first[3] = {3, 6, 0};
    // Alignment 2 gives 0; alignment 7 is clamped to 1 and gives 6.
    return first[clampAlignment(alignment)];
}

SelectFollower::SelectFollower(int alignment, std::function<void(int)> onSelect)
    : SlideList(280, 205, firstSpecies(alignment), false),
      alignment_(clampAlignment(alignment)),
      onSelect_(std::move(onSelect)) {}

bool SelectFollower::canViewCur() const {
    const int first = firstSpecies(alignment_);
    // With alignment 0 the first is 3, so only pages 3, 4 and 5 can be viewed.
    return cur_ >= first && cur_ < first + 3;
}

void SelectFollower::loadCur(platform::Sprite& page) {
    // An invalid species leaves the page blank and links_ unchanged.
    if (!FollowerType::valid(cur_)) {
        return;
    }
    const auto& species = *FollowerType::list[cur_];
    // Kept so mouse_up can hit-test this page's skill links.
    links_ = FollowerTypeInfo::addInfo(species, page, 4, 4);
    std::weak_ptr<SelectFollower> self = std::static_pointer_cast<SelectFollower>(shared_from_this());
    auto button = Button::create("Choose " + species.name, [self] {
        if (auto s = self.lock()) {
            s->doSelect();
        }
    });
    button->setX(8);
    button->setY(180);
    page.addChild(button);
}

void SelectFollower::doSelect() {
    if (close_) {
        return;  // chosen already: the window is on its way out
    }
    // The window starts closing before the callback, so a second press is stopped by the guard
    // above.
    beginClose();
    if (onSelect_) {
        onSelect_(cur_);
    }
}

bool SelectFollower::doClose(bool userRequest) {
    if (userRequest) {
        // A user close only opens the confirmation; its false keeps this window open.
        return confirmClose();
    }
    return SlideList::doClose(userRequest);
}

bool SelectFollower::confirmClose() {
    Main::openMenuLater(
        Window::createReadFirst<ConfirmWindow>("Are you sure you wish to quit without saving?", [] {
            if (Main::instance) {
                Main::instance->returnToTitle();
            }
        }));
    return false;
}

void SelectFollower::created() {
    SlideList::created();
    holdAnswersUntilRead();
}

void SelectFollower::mouse_up(platform::MouseEvent& e) {
    if (modal_ && isPaused()) {
        return;
    }
    if (!isMoving() && FollowerType::valid(cur_)) {
        // The starting species' skills: always the first two, whatever the player has met.
        if (FollowerTypeInfo::clickLinks(links_, *FollowerType::list[cur_], e.stageX, e.stageY, 2)) {
            stopMove();
            return;
        }
    }
    SlideList::mouse_up(e);
}

}  // namespace ysmar::ui

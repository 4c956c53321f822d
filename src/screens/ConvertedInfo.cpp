/*
 * Pages through the species of newly converted followers. The constructor hangs a titled bar 28
 * above the pages, and created opens page 0. loadCur fills a page and keeps the link areas it
 * drew, and mouse_up tests those links before the list treats the release as its own. onClose runs
 * the continuation.
 */
#include "screens/ConvertedInfo.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

ConvertedInfo::ConvertedInfo(std::vector<std::shared_ptr<Follower>> converted, std::function<void()> onClose)
    : SlideList(280, 154, -1, true), converted_(std::move(converted)), onClose_(std::move(onClose)) {
    auto bar = std::make_shared<platform::Sprite>();
    bar->setY(-28);
    Frame::drawFrame(bar->graphics(), 0, 0, 280, 22);
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 280, 1, std::string("New Follower Types"));
    title->setY(6);
    bar->addChild(title);
    addPart(bar, 0);
}

void ConvertedInfo::created() {
    SlideList::created();
    initCur(0);
}

void ConvertedInfo::drawFrame(platform::Sprite& page) {
    // Deeper than a plain page, as the other species windows are.
    Frame::drawFrame(page.graphics(), -4, -4, width_ + 8, height_ + 31);
}

void ConvertedInfo::loadCur(platform::Sprite& page) {
    // An index out of range, an empty entry or a follower without a species leaves the page blank.
    if (cur_ < 0 || cur_ >= static_cast<int>(converted_.size()) || !converted_[cur_] || !converted_[cur_]->type) {
        return;
    }
    links_ = FollowerTypeInfo::addInfo(*converted_[cur_]->type, page, 4, 4);
}

bool ConvertedInfo::onClose() {
    // The continuation runs once, however the window was closed.
    if (auto next = std::exchange(onClose_, nullptr)) {
        next();
    }
    return true;
}

void ConvertedInfo::mouse_up(platform::MouseEvent& e) {
    if (modal_ && isPaused()) {
        return;
    }
    if (!isMoving() && cur_ >= 0 && cur_ < static_cast<int>(converted_.size()) && converted_[cur_] &&
        converted_[cur_]->type) {
        // A release that hits a link stops the slide and is not passed on to SlideList.
        if (FollowerTypeInfo::clickLinks(links_, *converted_[cur_]->type, e.stageX, e.stageY)) {
            stopMove();
            return;
        }
    }
    SlideList::mouse_up(e);
}

}  // namespace ysmar::ui

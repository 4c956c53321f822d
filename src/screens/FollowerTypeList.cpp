/*
 * Lists every species as a numbered row that scrolls. Rows below FollowerType::SHEEP map straight
 * to species ids, and later rows skip three ids. created() builds one row per species. Known
 * species get a link and their owned count, and makeLink opens their species page on release. The
 * link listener holds only a weak pointer to the list and does nothing while the list is moving,
 * paused or closing.
 */
#include "screens/FollowerTypeList.h"

#include "model/FollowerType.h"
#include "platform/MouseEvent.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerTypeInfo.h"
#include "shell/Main.h"

#include <algorithm>

namespace ysmar::ui {

// 16 px per row plus 2.
FollowerTypeList::FollowerTypeList() : ScrollList(268, rowCount() * 16 + 2, true) {}

int FollowerTypeList::rowCount() {
    return std::max(0, static_cast<int>(FollowerType::list.size()) - 3);
}

// Row SHEEP shows species SHEEP + 3, so three ids are never listed.
int FollowerTypeList::speciesOfRow(int row) {
    return row < FollowerType::SHEEP ? row : row + 3;
}

void FollowerTypeList::created() {
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const int id = speciesOfRow(r);
        const double y = 4 + 16.0 * r;
        // Numbers follow the row, not the species id.
        const std::string number = FollowerTypeInfo::padZero(r + 1) + ": ";
        if (Main::getKnownFollower(id) >= 1) {
            auto name = Text::label(number + FollowerType::list[static_cast<std::size_t>(id)]->name, 4, y,
                                    Main::LINK_COLOR);
            inner_->addChild(name);
            auto own = std::make_shared<Text>(0xFFFFFF, 10, 260, 2,
                                              "OWN " + FollowerInfo::padZero(Main::getOwnFollower(id)));
            own->setX(4);
            own->setY(y);
            // The count text lets the pointer through, so a release lands on the name and its hit
            // area.
            own->setMouseEnabled(false);
            inner_->addChild(own);
            makeLink(*name, id);
        } else {
            inner_->addChild(Text::label(number + "???", 4, y));
        }
    }
    if (closeButton_) {
        closeButton_->setX(closeButton_->x() + 10);
    }
}

void FollowerTypeList::makeLink(Text& text, int speciesId) {
    auto& g = text.graphics();
    // An almost transparent 260-wide fill gives the whole row a hit area without showing.
    g.beginFill(0x000000, 0.01);
    g.drawRect(0, -3, 260, 16);
    g.endFill();
    // A weak pointer keeps the listener from holding the list alive; after the list is gone the
    // lock fails and the click is ignored.
    std::weak_ptr<FollowerTypeList> weak = std::static_pointer_cast<FollowerTypeList>(shared_from_this());
    text.addEventListener(platform::MouseEvent::MOUSE_UP,
                          platform::EventDispatcher::typed<platform::MouseEvent>([weak, speciesId](platform::MouseEvent&) {
                              auto list = weak.lock();
                              if (!list || list->isMoving() || list->isPaused() || list->isClosing()) {
                                  return;
                              }
                              Main::playSFX("click");
                              Main::openMenuLater(Window::create<FollowerTypeInfo>(speciesId));
                          }));
}

}  // namespace ysmar::ui

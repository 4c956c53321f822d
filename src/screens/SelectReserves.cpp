/*
 * The constructor builds the whole pop-up: a "Reserve Followers:" title, a framed panel, and one
 * row sprite holding a button for each reserve follower in order.
 */
#include "screens/SelectReserves.h"

#include "screens/SelectFollower.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

SelectReserves::SelectReserves(const std::vector<std::shared_ptr<Follower>>& reserves,
                               std::function<void(const std::shared_ptr<Follower>&)> onSelect, bool modal)
    : Window(206, 65, 1, modal, 2, true), onSelect(std::move(onSelect)) {
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, "Reserve Followers:");
    title->setX(4);
    title->setY(4);
    addPart(title);
    auto panel = std::make_shared<platform::Sprite>();
    Frame::drawFrame(panel->graphics(), 4, 17, 198, 41, true, 0x000000, 0.5);
    addPart(panel);
    auto row = std::make_shared<platform::Sprite>();
    for (std::size_t i = 0; i < reserves.size(); ++i) {
        // Buttons are 32 apart from x = 7: the third reserve sits at 7 + 64 = 71.
        row->addChild(_SelectReserves::SelectFollower::create(reserves[i], 7 + 32.0 * static_cast<double>(i), 20));
    }
    addPart(row);
}

}  // namespace ysmar::ui

/*
 * Shows one item with a window height chosen by its kind and lets the player use it. created()
 * draws the item row, keeps its count text, and adds a mana slider, a view of the active team, or
 * selectable active and reserve teams. It then adds Close and, when allowed, Use or a battle-only
 * notice. Use goes through pressUse, and picking a follower goes through use_item_func; both call
 * use and lower the shown count. useItem then refreshes the slider or team view.
 */
#include "screens/ItemInfo.h"

#include "battle/ManaSlider.h"
#include "model/Item.h"
#include "screens/ItemList.h"
#include "screens/_ItemInfo/SelectFollower.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

std::shared_ptr<platform::Sprite> showTeam(platform::Sprite& target, double y, int kind, ItemInfo::Select select,
                                           const std::string& heading, const Main::FollowerList& team) {
    target.addChild(Text::label(heading, 4, y));
    Frame::drawFrame(target.graphics(), 4, static_cast<int>(y) + 13, 198, 41, true, 0x000000, 0.5);
    auto row = std::make_shared<platform::Sprite>();
    for (std::size_t i = 0; i < team.size(); ++i) {
        row->addChild(_ItemInfo::SelectFollower::create(team[i], 32.0 * static_cast<double>(i) + 7, y + 16, kind,
                                                        select));
    }
    target.addChild(row);
    return row;
}

}  // namespace

ItemInfo::ItemInfo(std::shared_ptr<Item> item, Use use)
    : Window(280, getHeight(*item), 1, true, 2, false), item(std::move(item)), use(std::move(use)) {}

// The heights match the layouts in created(): the mana slider, the team view for target 6, the two
// selectable teams for targets 1 to 5, and otherwise just the item row. Item 2 never gets a team
// layout.
int ItemInfo::getHeight(const Item& item) {
    if (item.id == MANA_POTION) {
        return 85;
    }
    if (item.target >= 1 && item.target <= 6 && item.id != 2) {
        return item.target == 6 ? 127 : 185;
    }
    return 68;
}

bool ItemInfo::isUsable(const Item& item) {
    return item.target < 7 && item.id != 2;
}

int ItemInfo::held() const {
    return ItemList::countOf(Main::item_list, item->id);
}

void ItemInfo::created() {
    const int before = numChildren();
    ItemList::addItem(*item, *this, 4, 4, 9);
    // Relies on addItem having added the count text as its second child.
    count_ = std::dynamic_pointer_cast<Text>(getChildAt(before + 1));
    updateCt(held());
    std::weak_ptr<ItemInfo> weak = std::static_pointer_cast<ItemInfo>(shared_from_this());
    const bool usable = isUsable(*item);
    // useFunc is cleared in the follower-selection layout, so no Use button appears there. use
    // itself stays stored for use_item_func.
    Use useFunc = use;
    double y = 43;
    if (item->id == MANA_POTION) {
        addChild(Text::label("YSMAR MP:", 4, 39));
        slider_ = ManaSlider::create(Main::player, 162, std::static_pointer_cast<Window>(shared_from_this()));
        slider_->setX(104);
        slider_->setY(41);
        addChild(slider_);
        y = 59;
    } else if (item->target == 6) {
        team_ = showPlayerTeam(*this, 39, 6, nullptr);
        y = 101;
    } else if (usable && item->target != 0) {
        Select select = [weak](const std::shared_ptr<Follower>& f) {
            auto self = weak.lock();
            return self && self->use_item_func(f);
        };
        team_ = showPlayerTeam(*this, 39, item->target, select);
        reserve_ = showReserveTeam(*this, 97, item->target, select);
        useFunc = nullptr;
        addChild(Text::label("Select Target", 4, 163, 0xFF6666));
        y = 159;
    }
    auto close = Button::create("Close", [weak] {
        if (auto self = weak.lock()) {
            self->beginClose();
        }
    });
    close->setX(194);
    close->setY(y);
    addChild(close);
    // With no use callback, neither a Use button nor the notice is shown.
    if (useFunc) {
        if (usable) {
            auto button = Button::create("Use", [weak] {
                if (auto self = weak.lock()) {
                    self->pressUse();
                }
            });
            button->setX(8);
            button->setY(y);
            addChild(button);
        } else {
            addChild(Text::label("Usable in Battle", 4, y + 6, 0xFF6666));
        }
    }
}

// keep holds a reference so the window outlives beginClose during this call. Items with id 19 and
// up start closing before use is called. The count is read first: holding 3 and succeeding shows
// 2.
void ItemInfo::pressUse() {
    auto keep = shared_from_this();
    const int c = held();
    if (item->id >= 19) {
        beginClose();
    }
    if (c > 0 && use && use(item->id, nullptr)) {
        useItem(c - 1);
    }
}

// Only refreshes the display; the held count itself is not changed here.
void ItemInfo::useItem(int count) {
    updateCt(count);
    if (item->id == MANA_POTION) {
        if (slider_) {
            slider_->update();
        }
    } else if (item->target == 6 && team_) {
        updatePlayerTeam(*team_);
    }
}

void ItemInfo::updateCt(int count) {
    if (count_) {
        count_->setText(std::to_string(count));
    }
}

// Fails without calling use when none are held or no callback exists. On success the shown count
// drops by one.
bool ItemInfo::use_item_func(const std::shared_ptr<Follower>& follower) {
    const int c = held();
    if (c <= 0 || !use) {
        return false;
    }
    if (use(item->id, follower)) {
        updateCt(c - 1);
        return true;
    }
    return false;
}

std::shared_ptr<platform::Sprite> ItemInfo::showPlayerTeam(platform::Sprite& target, double y, int kind,
                                                           Select select) {
    return showTeam(target, y, kind, std::move(select), "Active Followers:", Main::player_team);
}

std::shared_ptr<platform::Sprite> ItemInfo::showReserveTeam(platform::Sprite& target, double y, int kind,
                                                            Select select) {
    return showTeam(target, y, kind, std::move(select), "Reserve Followers:", Main::player_reserves);
}

// Children other than SelectFollower are skipped.
void ItemInfo::updatePlayerTeam(platform::Sprite& row) {
    for (int i = 0; i < row.numChildren(); ++i) {
        if (auto button = std::dynamic_pointer_cast<_ItemInfo::SelectFollower>(row.getChildAt(i))) {
            button->update();
        }
    }
}

}  // namespace ysmar::ui

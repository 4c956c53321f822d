#pragma once

#include <functional>
#include <memory>

#include "platform/Sprite.h"
#include "ui/Window.h"

namespace ysmar {
class Follower;
class Item;
class ManaSlider;
}  // namespace ysmar

namespace ysmar::ui {

class Text;

// The detail window of one item: its row with the held count, and what the item acts on:
// the god's mana slider (the mana potion), the active team shown (items for the whole
// team) or both teams as target buttons (items for one follower). The use function is the
// field or the battle use of the item list; without one the item is only shown.
class ItemInfo : public Window {
public:
    using Use = std::function<bool(int, const std::shared_ptr<Follower>&)>;
    using Select = std::function<bool(const std::shared_ptr<Follower>&)>;

    static constexpr int MANA_POTION = 8;

    std::shared_ptr<Item> item;
    Use use;

    ItemInfo(std::shared_ptr<Item> item, Use use);
    void created() override;

    static int getHeight(const Item& item);
    // Whether the item can be used from this window at all (not a battle-only item).
    static bool isUsable(const Item& item);
    // The "Active Followers:" and "Reserve Followers:" rows of target buttons at y of
    // `target`; each returns the row sprite holding the buttons.
    static std::shared_ptr<platform::Sprite> showPlayerTeam(platform::Sprite& target, double y, int kind,
                                                            Select select);
    static std::shared_ptr<platform::Sprite> showReserveTeam(platform::Sprite& target, double y, int kind,
                                                             Select select);
    // Redraws every button of a row.
    static void updatePlayerTeam(platform::Sprite& row);

    // Shows the new count and refreshes what a use may have changed.
    virtual void useItem(int count);
    virtual void updateCt(int count);
    // Uses the item on one follower (the select function of the target buttons).
    virtual bool use_item_func(const std::shared_ptr<Follower>& follower);

    const std::shared_ptr<Text>& countText() const { return count_; }
    const std::shared_ptr<ManaSlider>& slider() const { return slider_; }
    const std::shared_ptr<platform::Sprite>& teamRow() const { return team_; }
    const std::shared_ptr<platform::Sprite>& reserveRow() const { return reserve_; }

private:
    int held() const;
    void pressUse();

    std::shared_ptr<Text> count_;
    std::shared_ptr<ManaSlider> slider_;
    std::shared_ptr<platform::Sprite> team_;
    std::shared_ptr<platform::Sprite> reserve_;
};

}  // namespace ysmar::ui

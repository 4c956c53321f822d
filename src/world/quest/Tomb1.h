#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 13.
// TODO(Tomb1): the crypt, the spirit, the three altar fights, the boss, the promotion letter and the rival's
// note. Until they land the area is the quest's fill with the base's winding path of plain ground carved into
// it, and the quick menu takes the party out.
class Tomb1 : public Quest {
public:
    Tomb1();

    void generate() override;
    int getType() const override { return 6; }
    std::uint32_t getColor() const override { return 0xE0D1EE; }
    // The quest is complete once the dark passage behind the door has been entered.
    bool isComplete() const override { return (state & 0x20) != 0; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

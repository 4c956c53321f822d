#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 37.
// TODO(Woods1): the forest maze, the guide light (saved in front of the quest record) and the statue. Until
// they land the area is the quest's fill with the base's winding path of plain ground carved into it, and the
// quick menu takes the party out.
class Woods1 : public Quest {
public:
    Woods1();

    void generate() override;
    int getType() const override { return 4; }
    std::uint32_t getColor() const override { return 0xE6D2F7; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 30.
// TODO(Bog1): the swamp with its missing bridges, the board merchant and the Hydra. Until they land the area
// is the quest's fill with the base's winding path of plain ground carved into it, and the quick menu takes
// the party out.
class Bog1 : public Quest {
public:
    Bog1();

    void generate() override;
    int getType() const override { return 5; }
    std::uint32_t getColor() const override { return 0xE6FFF7; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 26.
// TODO(Cave1): the cave, its two doors and the way into the boulder rooms. Until they land the area is the
// quest's fill with the base's winding path of plain ground carved into it, and the quick menu takes the party
// out.
class Cave1 : public Quest {
public:
    Cave1();

    void generate() override;
    int getType() const override { return 1; }
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

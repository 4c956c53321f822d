#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 39.
// TODO(Cave2): the dark cave, the torch merchant, the rival's note and the Goddess's scene. Until they land
// the area is the quest's fill with the base's winding path of plain ground carved into it, and the quick menu
// takes the party out.
class Cave2 : public Quest {
public:
    Cave2();

    void generate() override;
    int getType() const override { return 1; }
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

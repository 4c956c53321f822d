#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 42.
// TODO(Tomb2): the dark catacomb, its two altars, the star seal and Death's Door. Until they land the area is
// the quest's fill with the base's winding path of plain ground carved into it, and the quick menu takes the
// party out.
class Tomb2 : public Quest {
public:
    Tomb2();

    void generate() override;
    int getType() const override { return 6; }
    std::uint32_t getColor() const override { return 0xE0D1EE; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

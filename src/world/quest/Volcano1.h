#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 40.
// TODO(Volcano1): the fire wall, the vents, the fire traps and the Balrog. Until they land the area is the
// quest's fill with the base's winding path of plain ground carved into it, and the quick menu takes the party
// out.
class Volcano1 : public Quest {
public:
    Volcano1();

    void generate() override;
    int getType() const override { return 8; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

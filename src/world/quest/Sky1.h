#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 14.
// TODO(Sky1): the drifting islands, the Sand Man, the fairies, the ambushes and the boss choices. Until they
// land the area is the quest's fill with the base's winding path of plain ground carved into it, and the quick
// menu takes the party out.
class Sky1 : public Quest {
public:
    Sky1();

    void generate() override;
    int getType() const override { return 9; }
    bool isComplete() const override { return (state & 0x02) != 0; }
    // The open sky is left undrawn, so the background shows through.
    int transparentTile() const override { return 2; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

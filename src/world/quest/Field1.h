#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The quest area of quest id 29.
// TODO(Field1): the terraces, the islands, the enemy groups and the Rat Captain. Until they land the area is
// the quest's fill with the base's winding path of plain ground carved into it, and the quick menu takes the
// party out.
class Field1 : public Quest {
public:
    Field1();

    void generate() override;
    int getType() const override { return 0; }
    int startX() const override { return 8; }
    bool canLeave() const override { return true; }
};

}  // namespace ysmar::world::quest

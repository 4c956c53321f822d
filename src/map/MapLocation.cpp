#include "map/MapLocation.h"

#include "world/Area.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"

namespace ysmar::map {

std::shared_ptr<world::Area> MapLocation::newArea(int terrain, std::shared_ptr<world::Events> events) {
    // One region generator per terrain; the regions join this table as they are written.
    switch (terrain) {
    case 0: return world::Location::make<world::Field>(std::move(events));
    case 1:
        return world::Location::make<world::Cave>(std::move(events));
    case 2:
        return world::Location::make<world::Dungeon>(std::move(events));
    case 4: return world::Location::make<world::Woods>(std::move(events));
    case 5: return world::Location::make<world::Bog>(std::move(events));
    case 7: return world::Location::make<world::Ice>(std::move(events));
    case 8: return world::Location::make<world::Volcano>(std::move(events));
    case 10:
        return world::Location::make<world::Cave>(std::move(events), true);
    default:
        (void)events;
        return nullptr;
    }
}

}  // namespace ysmar::map

#include "map/MapLocation.h"

#include <utility>

#include "world/Area.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"

namespace ysmar::map {

std::shared_ptr<world::Area> MapLocation::newArea(int terrain, std::shared_ptr<world::Events> events) {
    // One region generator per terrain; the regions join this table as they are written.
    switch (terrain) {
    case 0: return world::Location::make<world::Field>(std::move(events));
    case 3: return world::Location::make<world::Beach>(std::move(events));
    case 4: return world::Location::make<world::Woods>(std::move(events));
    case 5: return world::Location::make<world::Bog>(std::move(events));
    case 6: return world::Location::make<world::Tomb>(std::move(events));
    case 7: return world::Location::make<world::Ice>(std::move(events));
    case 8: return world::Location::make<world::Volcano>(std::move(events));
    case 9: return world::Location::make<world::Sky>(std::move(events));
    default:
        (void)events;
        return nullptr;
    }
}

}  // namespace ysmar::map

#include "map/MapLocation.h"

#include <utility>

#include "world/Area.h"
#include "world/Beach.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/content/Events.h"

namespace ysmar::map {

std::shared_ptr<world::Area> MapLocation::newArea(int terrain, std::shared_ptr<world::Events> events) {
    // One region generator per terrain; the regions join this table as they are written.
    switch (terrain) {
    case 3: return world::Location::make<world::Beach>(std::move(events));
    case 6: return world::Location::make<world::Tomb>(std::move(events));
    case 9: return world::Location::make<world::Sky>(std::move(events));
    default:
        (void)events;
        return nullptr;
    }
}

}  // namespace ysmar::map

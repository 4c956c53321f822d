/*
 * Points asset lookup at a built content folder and loads the game's tables, then generates single
 * areas from numbered content templates. Each build seeds the shared random source before the
 * template record is made and handed to the maker, so a given terrain, template and seed give the
 * same area each time; unload resets the statics and the asset root that load set.
 */
#include "areas/AreaContent.h"

#include <stdexcept>

#include "map/MapLocation.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/content/Events.h"

namespace ysmar::areas {

std::vector<std::string> AreaContent::load(const std::filesystem::path& contentDir) {
    platform::Assets::setRoot(contentDir);
    return Main::loadTables();
}

void AreaContent::unload() {
    Main::resetStatics();
    platform::Assets::resetRoot();
}

std::shared_ptr<world::Events> AreaContent::record(int templateId) {
    // The negative test must come first: a negative id cast to size_t becomes huge and would pass
    // only by accident of the second test.
    if (templateId < 0 || static_cast<std::size_t>(templateId) >= world::Events::list.size()) {
        throw std::out_of_range("no content template " + std::to_string(templateId));
    }
    // Each list entry is called, so every call yields a new record rather than a shared one.
    return world::Events::list[static_cast<std::size_t>(templateId)]();
}

std::shared_ptr<world::Area> AreaContent::build(const Maker& make, int templateId, std::uint64_t seed) {
    // Seeding precedes record(), which runs inside make's argument, so the record and the maker
    // both draw from the seeded sequence.
    platform::Random::seed(seed);
    return make(record(templateId));
}

std::shared_ptr<world::Area> AreaContent::build(int terrain, int templateId, std::uint64_t seed) {
    return build([terrain](std::shared_ptr<world::Events> events) { return map::MapLocation::newArea(terrain, std::move(events)); },
                 templateId, seed);
}

}  // namespace ysmar::areas

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::world {
class Area;
class Events;
}  // namespace ysmar::world

namespace ysmar::areas {

// The game's tables read from a built content folder (data/ and the asset list), the way the
// game reads them at start-up, so that areas can be generated outside the game; and the
// generation of one area of a terrain from a content template under a seed.
class AreaContent {
public:
    // Reads every table of the folder. The problems met, empty when everything was read.
    static std::vector<std::string> load(const std::filesystem::path& contentDir);
    // Forgets the tables and points the assets back at the program's folder.
    static void unload();

    // A fresh content record of template id templateId (0 to 42); throws std::out_of_range
    // for another id.
    static std::shared_ptr<world::Events> record(int templateId);
    // Builds an area from a fresh content record: a region of the game's table, a quest
    // area, a test's stand-in.
    using Maker = std::function<std::shared_ptr<world::Area>(std::shared_ptr<world::Events>)>;
    // Seeds the random source, then makes the area from a fresh record of the template (the
    // template draws its groups from the seeded source too).
    static std::shared_ptr<world::Area> build(const Maker& make, int templateId, std::uint64_t seed);
    // The region of the terrain through the game's region table; null when the table has no
    // region for the terrain.
    static std::shared_ptr<world::Area> build(int terrain, int templateId, std::uint64_t seed);
};

}  // namespace ysmar::areas

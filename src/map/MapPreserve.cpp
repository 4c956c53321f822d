/*
 * Sells visits to newly built areas. drawIcon takes the counter, which every preserve shares, as
 * this point's terrain and then steps the counter on, so enter visits the terrain drawn last, or 0
 * if nothing was drawn. enter checks the fee and builds a world::Events from groups(terrain), a
 * weight table, a treasure list and unique rewards. It then builds the area with new_area, or
 * MapLocation::newArea if that is empty, and only after that autosaves, charges the fee and
 * enters.
 */
#include "map/MapPreserve.h"

#include "map/MapLocation.h"
#include "map/Prices.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/content/Events.h"

#include <array>
#include <cmath>

namespace ysmar::map {

namespace {

// Scales Main::uniform by n and floors the result: 0.37 with n = 4 gives 1.
int preserveRandom(int n) {
    return static_cast<int>(std::floor(Main::uniform() * n));
}

}  // namespace

void MapPreserve::drawIcon(platform::Sprite& target, int x, int y) {
    if (counter == -1) {
        counter = preserveRandom(TERRAINS);
    }
    terrain = counter;
    // Wraps after the last terrain: a counter of 9 shows 9 now and 0 next time.
    counter = counter + 1 == TERRAINS ? 0 : counter + 1;
    MapLocation::drawLocation(terrain, target, x, y);

    auto panel = std::make_shared<platform::Sprite>();
    panel->setY(153);
    ui::Frame::drawFrame(panel->graphics(), 0, 0, 280, 22, true);
    Main::drawCore(panel->graphics(), {114.5, 3.5, 35});
    panel->addChild(ui::Text::label("Your Gold:", 4, 6));
    panel->addChild(ui::Text::label(std::to_string(Main::gold), 130, 6, Main::LINK_COLOR));
    target.addChild(panel);
}

std::function<void(std::vector<std::shared_ptr<world::EnemyGroup>>&)> MapPreserve::groups(int terrain) {
    return [terrain](std::vector<std::shared_ptr<world::EnemyGroup>>& list) {
        const auto& ids = world::Events::reserve_followers.at(static_cast<std::size_t>(terrain));
        const int n = static_cast<int>(ids.size());
        // Four overlapping windows of the terrain's species, each band a little stronger.
        const int step = n >= 12 ? 2 : 1;
        // Window k starts at k * step, so the last window ends exactly at n. With n = 12 the step
        // is 2 and the length 6, giving windows 0-5, 2-7, 4-9 and 6-11. The length is positive
        // only when n exceeds 3 * step.
        const int length = n - 3 * step;
        static constexpr std::array<std::array<int, 4>, 4> bands = {
            {{2, 3, 26, 28}, {3, 4, 28, 30}, {4, 5, 30, 32}, {6, 7, 32, 34}}};
        for (int k = 0; k < 4; ++k) {
            const auto& band = bands[static_cast<std::size_t>(k)];
            const auto from = ids.begin() + k * step;
            const std::vector<int> window(from, from + length);
            const auto pool = world::Events::getEnemyList(window, terrain, band[0], band[1]);
            world::Events::groups(list, pool, band[2], band[3], 6, 6, 5, 20, 41);
        }
    };
}

void MapPreserve::enter() {
    if (!canAfford(COST)) {
        return;
    }
    Main::playSFX("buy");
    // Kept so that a visit called off for lack of an area can put the location back.
    const int previous = MapLocation::cur_location;
    MapLocation::cur_location = EVENTS_ID;

    auto weights = world::Events::createPDF();
    // Only ids that fall inside createPDF's table are changed; an id past its end is skipped.
    for (const auto& [id, weight] : std::array<std::pair<int, double>, 4>{{{0, 4}, {1, 3}, {2, 2}, {5, 1}}}) {
        if (static_cast<std::size_t>(id) < weights.size()) {
            weights[static_cast<std::size_t>(id)] = weight;
        }
    }
    const std::vector<int> treasure = {-1, 60, 70, 3, 0, 2, 4, 4, 1, 2, 4, 3, 2,  2, 3, 2, 6,  1, 1, 1,
                                       7,  1,  1,  1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1, 11, 1, 1, 1};
    const int items = world::Events::itemCount();
    const int equipment = world::Events::equipmentCount();
    std::vector<int> unique = {12, 1, 13, 1};
    // preserveRandom(4) adds 0 to 3, so this reward is one of 14 to 17. The entries go in pairs,
    // and each is followed by 1.
    unique.insert(unique.end(), {14 + preserveRandom(4), 1});
    unique.insert(unique.end(), {18, 1});
    unique.insert(unique.end(), {items + 18 + preserveRandom(3), 1});
    unique.insert(unique.end(), {items + 39 + preserveRandom(3), 1});
    unique.insert(unique.end(), {items + equipment + 26 + preserveRandom(3), 1});
    auto events = std::make_shared<world::Events>(groups(terrain), weights, treasure, unique, 2);

    auto area = new_area ? new_area(terrain, events) : MapLocation::newArea(terrain, events);
    if (!area) {
        // No region builds this terrain: the visit is called off before anything is paid.
        platform::trace("preserve: no area for terrain " + std::to_string(terrain));
        MapLocation::cur_location = previous;
        return;
    }
    Main::playSFX("travel");
    area->update();
    // The autosave is taken before the fee: a visit lost in battle is reloaded with the fee.
    Main::autosave();
    Main::gold -= COST;
    if (Main::instance) {
        Main::instance->enterArea(area, area->startX(), area->startY(), true);
    }
}

}  // namespace ysmar::map

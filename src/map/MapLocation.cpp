/*
 * Builds, enters, saves and draws the map locations that own an area. `enter` builds the area
 * lazily through `createArea` and `buildArea`, which pick a quest or the terrain's region via
 * `newArea`, then autosaves and hands the area to `Main`. Saving goes through `writeLocations` and
 * `readLocation`, which `installSaveHooks` puts into `SaveRecord`. `readLocation` builds the area
 * on the side with `readArea` and returns a closure that installs it, so the map changes only when
 * the caller runs that closure. Thumbnails are composed as (x, y, id) triples and rendered once
 * per terrain into the shared `thumbs` cache, then joined by each terrain's effects.
 */
#include "map/MapLocation.h"

#include <utility>

#include "model/InvalidRecord.h"
#include "platform/BitmapData.h"
#include "platform/ByteArray.h"
#include "platform/Matrix.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"
#include "world/Area.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Drift.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Fog.h"
#include "world/Ice.h"
#include "world/Lights.h"
#include "world/Sky.h"
#include "world/Snow.h"
#include "world/SyncLights.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/Torch.h"
#include "world/Volcano.h"
#include "world/Waves.h"
#include "world/Woods.h"
#include "world/content/Events.h"
#include "world/quest/Quest.h"

namespace ysmar::map {

namespace {

// Terrain 9, the "Sky" entry of terrain_names; it gets the taller thumbnail and the extra sky
// effects.
constexpr int SKY = 9;

// A fresh content object of template id, or null when there is no such template.
std::shared_ptr<world::Events> contentOf(int id) {
    const auto& templates = world::Events::list;
    // The id < 0 test comes first, so a negative id never reaches the size_t cast as a huge index;
    // an empty factory entry counts as missing too.
    if (id < 0 || static_cast<std::size_t>(id) >= templates.size() || !templates[static_cast<std::size_t>(id)]) {
        return nullptr;
    }
    return templates[static_cast<std::size_t>(id)]();
}

// The water layer's kind under the thumbnail of a water terrain, or -1.
int waterKind(int terrain) {
    // Only Beach (3), Bog (5) and Volcano (8) get a water layer; drawLocation reads -1 as no
    // water.
    switch (terrain) {
    case 3:
        return 4;
    case 5:
        return 1;
    case 8:
        return 3;
    default:
        return -1;
    }
}

}  // namespace

// --- The point --------------------------------------------------------------------------------

void MapLocation::drawIcon(platform::Sprite& target, int x, int y) {
    // The point's own terrain chooses the picture; the int coordinates widen to double.
    drawLocation(terrain, target, x, y);
}

std::string MapLocation::getDetail() const {
    // Built from getLabel, so an out-of-range terrain yields "TERRAIN: " with nothing after it.
    return "TERRAIN: " + getLabel();
}

std::string MapLocation::getLabel() const {
    // Unlike MapPoint's label, this shows the terrain name, not the point's name; an out-of-range
    // terrain gives an empty string.
    if (terrain < 0 || static_cast<std::size_t>(terrain) >= terrain_names.size()) {
        return {};
    }
    return terrain_names[static_cast<std::size_t>(terrain)];
}

void MapLocation::enter() {
    Main::playSFX("travel");
    cur_location = events;
    // Only the first visit, or the first after reset, generates an area; otherwise the built or
    // loaded area is reused with its changes.
    if (!area) {
        auto content = contentOf(events);
        // With no template, area stays null and the check below ends the travel.
        if (!content) {
            platform::trace("map: location '" + name + "' has no content template " + std::to_string(events));
        } else {
            createArea(std::move(content));
        }
    }
    if (!area) {
        platform::trace("map: the area of location '" + name + "' cannot be built");
        // A failed build puts cur_location back to -1, as on the map.
        cur_location = -1;
        return;
    }
    // The local owner keeps the area alive for the rest of this call, even if area is cleared
    // meanwhile.
    auto place = area;
    // update runs before the entry cell is chosen, so the rope and the start are read after it.
    place->update();
    // ropeX == -1 means no rope; otherwise entry is at (ropeX, ropeY).
    const bool rope = place->ropeX != -1;
    const int x = rope ? place->ropeX : place->startX();
    const int y = rope ? place->ropeY : place->startY();
    // The autosave holds the area already built, before the view changes.
    Main::autosave();
    // Without a Main instance nothing is entered, though the autosave has already run.
    if (Main::instance) {
        Main::instance->enterArea(place, x, y);
    }
    if (rope) {
        // The rope cell serves one entry; the row is kept.
        place->ropeX = -1;
    }
}

void MapLocation::reset() {
    // The base reset hides the point; dropping the area makes the next travel generate a new one.
    MapPoint::reset();
    area = nullptr;
}

std::shared_ptr<world::Area> MapLocation::buildArea(std::shared_ptr<world::Events> content) const {
    // A quest point passes events as the quest id and ignores terrain; every other type goes
    // through its terrain's region.
    if (type == QUEST) {
        return world::quest::Quest::create(events, std::move(content));
    }
    return newArea(terrain, std::move(content));
}

void MapLocation::createArea(std::shared_ptr<world::Events> content) {
    // Null is stored as well, which enter detects on its second check.
    area = buildArea(std::move(content));
}

void MapLocation::write(platform::ByteArray& out) const {
    // Requires a built area; writeLocations only calls this for locations that have one.
    area->write(out);
}

void MapLocation::read(platform::ByteArray& in, int version) {
    // If readArea throws, the assignment never happens and the old area stays.
    area = readArea(in, version);
}

std::shared_ptr<world::Area> MapLocation::readArea(platform::ByteArray& in, int version) const {
    // Allocated, not generated: the record brings the cells, the groups and the rope.
    auto built = buildArea(nullptr);
    // Null comes from a terrain outside the region table or a quest that cannot be built.
    if (!built) {
        throw InvalidRecord("the area of location '" + name + "' cannot be built");
    }
    // buildArea got null content, so the template's content object is attached here.
    built->events = contentOf(events);
    if (!built->events) {
        throw InvalidRecord("location '" + name + "' has no content template " + std::to_string(events));
    }
    // Only AreaRecordError is rewrapped with the location's name; other exceptions, such as a
    // record cut short, pass through unchanged.
    try {
        built->read(in, version);
    } catch (const world::AreaRecordError& e) {
        throw InvalidRecord("location '" + name + "': " + e.what());
    }
    return built;
}

std::shared_ptr<world::Area> MapLocation::newArea(int terrain, std::shared_ptr<world::Events> events) {
    // One region generator per terrain; the regions join this table as they are written.
    switch (terrain) {
    case 0: return world::Location::make<world::Field>(std::move(events));
    case 1: return world::Location::make<world::Cave>(std::move(events));
    case 2: return world::Location::make<world::Dungeon>(std::move(events));
    case 3: return world::Location::make<world::Beach>(std::move(events));
    case 4: return world::Location::make<world::Woods>(std::move(events));
    case 5: return world::Location::make<world::Bog>(std::move(events));
    case 6: return world::Location::make<world::Tomb>(std::move(events));
    case 7: return world::Location::make<world::Ice>(std::move(events));
    case 8: return world::Location::make<world::Volcano>(std::move(events));
    case 9: return world::Location::make<world::Sky>(std::move(events));
    case 10: return world::Location::make<world::Cave>(std::move(events), true);
    // Any other terrain drops the content and yields null.
    default:
        (void)events;
        return nullptr;
    }
}

void MapLocation::forgetTileIds() {
    // Each chained assignment resets every listed id of a region to -1; the Cave line also serves
    // terrain 10, which uses the same class.
    world::Field::PATH = world::Field::WATER = -1;
    world::Cave::WALL = world::Cave::WATER = -1;
    world::Dungeon::WALL = -1;
    world::Beach::WALL = world::Beach::WATER = -1;
    world::Woods::PATH = world::Woods::WATER = -1;
    world::Bog::PATH = world::Bog::WATER = -1;
    world::Tomb::WALL = world::Tomb::PATH = world::Tomb::WATER = -1;
    world::Ice::WALL = -1;
    world::Volcano::WALL = world::Volcano::WATER = -1;
    world::Sky::WALL = world::Sky::WATER = -1;
    world::quest::Quest::forgetTileIds();
}

// --- The location block of a saved game --------------------------------------------------------

void MapLocation::writeLocations(platform::ByteArray& out) {
    // Entries are gathered first because the count byte must precede them.
    std::vector<std::pair<int, const MapLocation*>> visited;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* place = dynamic_cast<const MapLocation*>(list[i].get());
        // Only MapLocation points pass the cast; invisible ones are skipped even when their area
        // is built.
        if (place != nullptr && place->isVisible() && place->area) {
            visited.emplace_back(static_cast<int>(i), place);
        }
    }
    // The count and each point index take one byte apiece.
    out.writeByte(static_cast<int>(visited.size()));
    for (const auto& [index, place] : visited) {
        out.writeByte(index);
        place->write(out);
    }
}

std::function<void()> MapLocation::readLocation(platform::ByteArray& in, int index, int version) {
    std::shared_ptr<MapLocation> place;
    // Bounds are checked before indexing; a negative or too-large index leaves place null.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        place = std::dynamic_pointer_cast<MapLocation>(list[static_cast<std::size_t>(index)]);
    }
    if (!place) {
        throw InvalidRecord("point " + std::to_string(index) + " is not a map location");
    }
    // Any throw here leaves this location untouched.
    auto built = place->readArea(in, version);
    // The closure shares ownership of both, so the caller can read every record before installing
    // any.
    return [place, built] { place->area = built; };
}

void MapLocation::installSaveHooks() {
    auto& hooks = SaveRecord::mapHooks();
    // Until this runs, SaveRecord's map hooks do not lead to these functions.
    hooks.writeLocations = &MapLocation::writeLocations;
    hooks.readLocation = &MapLocation::readLocation;
}

// --- Thumbnails ----------------------------------------------------------------------------------

void MapLocation::drawTile(std::vector<double>& list, double x, double y, int id) {
    // Each tile is three doubles, x, y and id, in one flat list: the format Main::drawCore is
    // given.
    list.push_back(x);
    list.push_back(y);
    list.push_back(id);
}

void MapLocation::drawFloor(std::vector<double>& list, int id, double x, double y, int w, int h) {
    // Copies sit 32 pixels apart; for example w 3, h 2 at (0, 0) gives x 0, 32, 64 on rows y 0 and
    // 32.
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            drawTile(list, x + 32 * j, y + 32 * i, id);
        }
    }
}

// The id grows by one per cell, row by row; a 2 by 2 block from id gives id, id+1 over id+2, id+3.
void MapLocation::drawObject(std::vector<double>& list, int w, int h, int id, double x, double y) {
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            drawTile(list, x + 32 * j, y + 32 * i, id + i * w + j);
        }
    }
}

void MapLocation::drawPath(std::vector<double>& list, double x, double y, int kind) {
    // Kind k's autotiles start 24 ids apart, so kind 2 starts at AUTO_TILE_ST + 48; each 32-pixel
    // cell is four 16-pixel quarters, and three cells go down.
    const int b = Main::AUTO_TILE_ST + 24 * kind;
    for (int i = 0; i < 3; ++i) {
        drawTile(list, x, y + 32 * i, b + 16);
        drawTile(list, x + 16, y + 32 * i, b + 21);
        drawTile(list, x, y + 32 * i + 16, b + 10);
        drawTile(list, x + 16, y + 32 * i + 16, b + 15);
    }
}

void MapLocation::composeLocation(int terrain, std::vector<double>& L, double x, double y) {
    // T indexes the core tiles, U the upper tiles that follow them, and A the autotiles.
    const int T = Main::TILE_ST;
    const int U = T + world::Tile::UPPER_ST;
    const int A = Main::AUTO_TILE_ST;
    // Literal triples are passed with ids as doubles and cast back to int.
    auto tiles = [&](std::initializer_list<std::array<double, 3>> cells) {
        for (const auto& c : cells) {
            drawTile(L, c[0], c[1], static_cast<int>(c[2]));
        }
    };
    // The cave and the crystal cave differ in their rocks and their two tall stones.
    auto cave = [&](int rock, int lowRock, int stone) {
        // Both caves share a 3 by 3 floor of T + 1.
        drawFloor(L, T + 1, x, y, 3, 3);
        tiles({{x - 6, y + 38, U + static_cast<double>(rock)}, {x + 26, y - 10, U + 48.0},
               {x + 26, y + 22, U + static_cast<double>(lowRock)}});
        drawObject(L, 1, 2, U + stone, x - 6, y - 26);
        drawObject(L, 1, 2, U + stone, x + 58, y + 6);
    };
    // The default case adds no triples, so an unknown terrain composes an empty list.
    switch (terrain) {
    case 0:  // Field
        drawFloor(L, T, x, y, 1, 3);
        drawFloor(L, T, x + 64, y, 1, 3);
        drawPath(L, x + 32, y, 2);
        tiles({{x, y + 32, U + 38.0}, {x + 32, y + 32, U + 45.0}, {x + 64, y + 32, U + 38.0}});
        drawObject(L, 1, 2, U + 10, x, y - 26);
        break;
    case 1:  // Caves
        cave(51, 49, 56);
        break;
    case 2:  // Ruins
        // Ruins mix whole 32-pixel tiles with 16-pixel autotile quarters.
        tiles({{x - 21, y + 32, T + 27.0}, {x + 43, y + 32, T + 25.0}, {x - 21, y + 64, T + 28.0},
               {x + 43, y + 64, T + 26.0}, {x + 11, y, T + 20.0}, {x + 11, y + 32, T + 22.0},
               {x + 11, y + 64, T + 21.0}, {x - 21, y + 32, U + 98.0}, {x - 21, y, A + 300.0},
               {x - 5, y, A + 301.0}, {x - 21, y + 16, A + 310.0}, {x - 5, y + 16, A + 311.0},
               {x + 43, y, A + 296.0}, {x + 59, y, A + 297.0}, {x + 43, y + 16, A + 306.0},
               {x + 59, y + 16, A + 307.0}});
        drawObject(L, 1, 2, U + 81, x + 11, y - 36);
        break;
    case 3:  // Beach
        drawFloor(L, T + 47, x, y + 32, 3, 2);
        drawObject(L, 2, 3, U + 100, x + 6, y - 26);
        break;
    case 4:  // Woods
        drawFloor(L, T, x, y, 3, 3);
        drawObject(L, 2, 2, U + 28, x - 8, y - 26);
        drawObject(L, 2, 2, U + 28, x - 40, y + 6);
        drawObject(L, 2, 2, U + 20, x + 23, y + 6);
        drawObject(L, 2, 1, U + 24, x - 8, y + 38);
        break;
    case 5:  // Bog
        drawFloor(L, T, x, y + 32, 3, 2);
        drawObject(L, 2, 1, U + 14, x + 16, y + 32);
        drawTile(L, x, y, U + 2);
        break;
    case 6:  // Tomb
        drawFloor(L, T + 1, x, y, 1, 3);
        drawFloor(L, T + 1, x + 64, y, 1, 3);
        drawPath(L, x + 32, y, 11);
        drawTile(L, x, y, U + 55);
        drawObject(L, 3, 3, U + 87, x - 48, y + 16);
        break;
    case 7:  // Tundra
        drawFloor(L, T + 61, x, y, 3, 3);
        // Each of the three columns gets four 16-pixel autotile quarters starting 38 pixels below
        // y.
        for (int k = 0; k < 3; ++k) {
            const double left = x + 32 * k;
            tiles({{left, y + 38, A + 516.0}, {left + 16, y + 38, A + 513.0}, {left, y + 54, A + 518.0},
                   {left + 16, y + 54, A + 515.0}});
        }
        drawObject(L, 2, 2, U + 127, x - 8, y - 26);
        drawObject(L, 2, 1, U + 117, x + 16, y + 38);
        break;
    case 8:  // Volcano
        drawFloor(L, T + 45, x, y + 32, 3, 2);
        drawTile(L, x + 32, y + 32, T + 46);
        drawObject(L, 1, 2, U + 60, x + 8, y - 26);
        drawTile(L, x - 6, y + 40, U + 48);
        break;
    case SKY:
        // The sky is only the listed tiles: no floor and no blocks.
        tiles({{x + 16, y + 42, T + 72.0}, {x + 16, y + 74, T + 73.0}, {x + 16, y + 10, A + 528.0},
               {x + 32, y + 10, A + 529.0}, {x + 16, y + 26, A + 530.0}, {x + 32, y + 26, A + 531.0},
               {x + 16, y + 2, U + 76.0}, {x + 16, y - 30, U + 75.0}, {x + 48, y + 10, A + 32.0},
               {x + 64, y + 10, A + 33.0}, {x + 48, y + 26, A + 42.0}, {x + 64, y + 26, A + 43.0}});
        break;
    case 10:  // Crystal
        cave(52, 53, 58);
        break;
    default:
        break;
    }
}

void MapLocation::drawLocation(int terrain, platform::Sprite& target, double x, double y) {
    // An out-of-range terrain is traced and nothing is drawn.
    if (terrain < 0 || static_cast<std::size_t>(terrain) >= terrain_names.size()) {
        platform::trace("map: no thumbnail for terrain " + std::to_string(terrain));
        return;
    }
    // The cache is sized on the first call; each terrain's slot then fills once.
    if (thumbs.empty()) {
        thumbs.resize(terrain_names.size());
    }
    // The sky picture is 136 pixels high, every other one 100.
    const int h = terrain == SKY ? 136 : 100;
    auto& thumb = thumbs[static_cast<std::size_t>(terrain)];
    // The composition uses the first call's x and y, but the shift cancels them: for x 10, y 50 it
    // moves by (-10, -20), so (x, y - 30) lands at bitmap (0, 0). Later calls at any position
    // reuse the same bitmap.
    if (!thumb) {
        std::vector<double> list;
        composeLocation(terrain, list, x, y);
        auto scratch = std::make_shared<platform::Sprite>();
        Main::drawCore(scratch->graphics(), list);
        thumb = std::make_shared<platform::BitmapData>(70, h, true, 0);
        // The picture covers [x, x + 70) by [y - 30, y - 30 + h) of the composition.
        const platform::Matrix shift(1, 0, 0, 1, -x, 30 - y);
        thumb->draw(*scratch, &shift);
    }

    // The water is added before the picture, so it lies beneath it.
    if (const int kind = waterKind(terrain); kind >= 0) {
        auto water = world::Waves::create(3, kind);
        water->setX(x);
        water->setY(y);
        target.addChild(water);
        // The strip is three tiles wide: it shows only behind the picture, not under the text
        // right of it (whatever the window looks like, and before the window holds the icon).
        auto mask = std::make_shared<platform::Sprite>();
        mask->graphics().beginFill(0xFFFFFF, 1);
        // The mask has the picture's rectangle, half a pixel wider, over the water's origin at (x,
        // y).
        mask->graphics().drawRect(x, y - 29.5, 70.5, h);
        mask->graphics().endFill();
        water->setMask(mask);
    }

    auto picture = std::make_shared<platform::Sprite>();
    picture->graphics().beginBitmapFill(thumb);
    picture->graphics().drawRect(0, 0, 70, h);
    picture->graphics().endFill();
    // Bitmap row 0 lands at y - 29.5, matching the composition's y - 30 plus the half-pixel offset
    // also used for x.
    picture->setX(x + 0.5);
    picture->setY(y - 29.5);
    target.addChild(picture);

    // Effects added from here lie on top of the picture, except the sky backdrop.
    switch (terrain) {
    case 2:
        target.addChild(world::Torch::create(x + 58.5, y + 27));
        break;
    case 5:
    // Bog and Tomb get the same fog.
    case 6: {
        auto fog = std::make_shared<world::Fog>(0.5, 70, 70);
        fog->setX(x);
        fog->setY(y);
        target.addChild(fog);
        break;
    }
    case 7: {
        auto snow = std::make_shared<world::Snow>(70, 70, 1, 10);
        snow->setX(x);
        snow->setY(y);
        target.addChild(snow);
        break;
    }
    case SKY: {
        auto sky = std::make_shared<platform::Sprite>();
        sky->graphics().beginFill(0x74A0C0);
        sky->graphics().drawRect(0, 0, 70, 70);
        sky->graphics().endFill();
        sky->addChild(std::make_shared<world::Fog>(1, 70, 70));
        sky->setX(x + 0.5);
        sky->setY(y + 0.5);
        // Index 0 puts the backdrop beneath everything in target, the water and the picture
        // included.
        target.addChildAt(sky, 0);
        // The sky picture sits 20 pixels higher than the others, the 50 pixels of its taller
        // bitmap.
        picture->setY(y - 49.5);
        world::Drift::create(picture);
        auto glow = std::make_shared<world::SyncLights>(0.5, 0.2);
        // Two core tiles, at (16, 72) and (16, 104), in the picture's coordinates, since the glow
        // becomes its child.
        Main::drawCore(glow->graphics(), {16, 72, static_cast<double>(Main::TILE_ST + 80), 16, 104,
                                          static_cast<double>(Main::TILE_ST + 81)});
        picture->addChild(glow);
        // The lights go on last, above everything else in target.
        auto lights = std::make_shared<world::Lights>(13, 0.35, 0.125, 1, 12);
        lights->setX(-24);
        lights->setY(-38);
        target.addChild(lights);
        break;
    }
    default:
        break;
    }
}

}  // namespace ysmar::map

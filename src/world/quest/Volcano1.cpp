/*
 * Builds a volcanic quest map and runs its events. generate lays rivers, paths and walls, scans
 * one column into painted and real vent cells, dresses the floor, places objects, then draws the
 * Balrog's niche at the cell that addCircle reserved. At play time, enter shows the intro once,
 * and update marks the quest complete once the partner point reports done; it swaps the Balrog for
 * a way out and leaves a note by the start. handleMisc dispatches the misc codes, and flameDamage
 * holds the game until its damage numbers have risen.
 */
#include "world/quest/Volcano1.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene18.h"
#include "shell/Mosaic.h"
#include "model/Book.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "skill/Projectile.h"
#include "skill/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/content/Events.h"
#include "world/quest/Cave2.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

using cutscenes::Scene1;

const std::string Volcano1::intro =
    "This place feels like it might erupt at any moment! I better find the Balrog and get out of here fast!";
const std::string Volcano1::paintedLine =
    "Hmm, this is strange. The lava vent is only painted on the ground, and is not real.";

// The wall tile is the fill handed to Quest; initTiles then sets the static tile ids.
Volcano1::Volcano1() : Quest(Tile::AUTOTILE_ST + 16) {
    initTiles();
}

void Volcano1::initTiles() {
    // Sets the statics only once: only while WALL is still unset and only after the tile catalogue
    // is known (AUTOTILE_ST not negative).
    if (WALL == -1 && Tile::AUTOTILE_ST >= 0) {
        WALL = Tile::AUTOTILE_ST + 16;
        WATER = Tile::AUTOTILE_ANIM_ST + 3;
    }
}

void Volcano1::generate() {
    initTiles();
    // H is the map height in cells, 16 cells per unit of height; the vent scan covers every row of
    // FIRE_WALL_X.
    const int H = height * 16;
    RegionSteps::rivers(*this, WATER, 3);
    createPaths(FLOOR, PATH, WALL);
    createWalls(WALL, WALL_TILE, FLOOR, 0.3, 0.0, -1.0);
    int count = 0;
    // The scan direction is random, so the painted stretch starts from the top on one map and from
    // the bottom on another.
    if (platform::Random::next() < 0.5) {
        for (int y = 0; y < H; ++y) {
            count = placeFireWall(FIRE_WALL_X, y, count);
        }
    } else {
        for (int y = H - 1; y >= 0; --y) {
            count = placeFireWall(FIRE_WALL_X, y, count);
        }
    }
    // The fire wall has to be placed before PATH is replaced by FLOOR below, since placeFireWall
    // looks for PATH cells.
    drawFloor(Tile::at(FLOOR), {8, 1}, Tile::AUTOTILE_ST + 15);
    drawFloor(Tile::at(FLOOR), {8, 16}, WATER);
    // The vent tile counts as blocking only while the two object passes run; afterwards it is
    // walkable again, and miscBlocking lets the party step onto vents so handleMisc can burn them.
    if (Tile::list.size() > VENT_TILE) {
        Tile::list[VENT_TILE]->blocking = true;
    }
    drawObjects({6, 1}, Tile::UPPER_ST + 83);
    drawObjects({6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2}, Tile::UPPER_ST + 48);
    if (Tile::list.size() > VENT_TILE) {
        Tile::list[VENT_TILE]->blocking = false;
    }
    replace(Tile::at(PATH), Tile::at(FLOOR));
    drawFloor(Tile::at(FLOOR), {8, 2, 4}, Tile::AUTOTILE_ST + 13);
    // endX is set only by addCircle with side 1; with no such call, no niche is drawn. The Balrog
    // stands one row above the blocked cell, under the two niche tiles.
    if (endX >= 0) {
        setTile(endX, endY - 1, Tile::at(91));
        setTile(endX, endY - 2, Tile::at(90));
        placeMisc(endX, endY - 1, BALROG);
    }
    // The same cell later takes the NOTE placed by update.
    placeMisc(startX() - 1, startY() - 2, DECORATION);
}

// Each side code puts one item next to the circle. Side 1 also reserves the Balrog's cell two rows
// above and walls it off.
void Volcano1::addCircle(int x, int y, int side) {
    const int items = static_cast<int>(Item::list.size());
    if (side == 0) {
        placeItem(x - 1, y, 24);
    } else if (side == 1) {
        placeItem(x - 1, y, 24);
        endX = x;
        endY = y - 2;
        wallBlock(endX, endY, PATH, WALL);
    } else if (side == 2) {
        placeItem(x, y, items + 18);
    } else if (side == 3) {
        placeItem(x, y, items + 39);
    }
}

int Volcano1::placeFireWall(int x, int y, int count) {
    const std::int32_t cell = getTile(x, y);
    const int lower = Tile::unpackLower(cell);
    // Cells holding an event, the wall or a tile in the wall-tile range stay as they are. Once the
    // first path cell has been seen, each of them adds one to the count.
    if (Tile::unpackEvent(cell) != 0 || lower == WALL || (lower >= WALL_TILE && lower < FLOOR)) {
        return count >= 1 ? count + 1 : count;
    }
    // Every other cell becomes a vent tile. Until the count passes 5, its misc is PAINTED. Trace:
    // the first path cell sets the count to 1, and five blocked cells after it raise it to 6; from
    // then on, each open cell gets a real VENT. Open cells before the first path cell stay painted
    // with the count at 0.
    setTile(x, y, Tile::at(VENT_TILE));
    if (lower == PATH && count == 0) {
        placeMisc(x, y, PAINTED);
        return 1;
    }
    if (count <= 5) {
        placeMisc(x, y, PAINTED);
        return count;
    }
    placeMisc(x, y, VENT);
    return count;
}

int Volcano1::placeEvents(std::vector<int>& free, std::vector<int>& positions, int count) {
    // Turns about half of the count into traps and returns the other half. For a count of 7, half
    // is 3: four draws, then 3 is returned. A count of 0 or less returns at once.
    const int half = count / 2;
    if (count <= half) {
        return count;
    }
    while (count > half) {
        // Draws a random pair index below count. Pairs in free are x, y cell coordinates, and a
        // drawn pair is removed by moving the last pair into its slot.
        const int c = std::min(count - 1, static_cast<int>(std::floor(platform::Random::next() * count)));
        int x = 0, y = 0;
        if (static_cast<std::size_t>(2 * c + 1) < free.size()) {
            x = free[std::size_t(2 * c)];
            y = free[std::size_t(2 * c + 1)];
        }
        if (free.size() >= 2) {
            if (c == count - 1) {
                free.resize(free.size() - 2);
            } else if (static_cast<std::size_t>(2 * c + 1) < free.size()) {
                free[std::size_t(2 * c)] = free[free.size() - 2];
                free[std::size_t(2 * c + 1)] = free[free.size() - 1];
                free.resize(free.size() - 2);
            }
        }
        --count;
        const std::int32_t cell = getTile(x, y);
        // A trap goes only on bare floor with no upper object where a blocking event may stand;
        // any other drawn cell is handed back through positions.
        if (Tile::at(FLOOR).is(cell) && Tile::unpackUpper(cell, false) <= 0 && Events::canPlaceBlocking(*this, x, y)) {
            placeMisc(x, y, TRAP);
        } else {
            positions.push_back(x);
            positions.push_back(y);
        }
    }
    return half;
}

void Volcano1::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER);
}

void Volcano1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Volcano1::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

bool Volcano1::miscBlocking(int m) const {
    // Vents and painted vents are never blocking. Traps stop blocking once state is no longer 0,
    // which enter sets on the first visit.
    if (m == VENT || m == PAINTED || (m == TRAP && state != 0)) {
        return false;
    }
    return Quest::miscBlocking(m);
}

void Volcano1::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    int id = -1;
    if (m == NOTE) {
        id = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + 9;
    } else if (m == DECORATION) {
        id = Main::TILE_ST + Tile::UPPER_ST + 54;
    }
    if (id >= 0) {
        // Markers are drawn in 32-pixel cells, lifted a quarter cell.
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.25) * 32 + 0.5, static_cast<double>(id)});
    }
}

void Volcano1::enter(const std::shared_ptr<Followers>& /*followers*/) {
    if (state == 0) {
        state = 1;
        Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), intro));
    }
}

void Volcano1::update() {
    // Runs its work once: state 2 ends it, and so does the partner point not being complete yet.
    if (state == 2 || !partnerComplete(PARTNER_POINT)) {
        return;
    }
    state = 2;
    int x = 0, y = 0;
    if (findMisc(BALROG, x, y)) {
        placeMisc(x, y, WAY_OUT);
    }
    placeMisc(startX() - 1, startY() - 2, NOTE);
}

void Volcano1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    switch (m) {
    case TRAP:
        // A trap shows itself as a vent the first time it is touched, and the chunks are redrawn
        // so the change appears. It then falls through to the vent's burn and push back.
        if (!Tile::at(VENT_TILE).is(getTile(x, y))) {
            placeTile(x, y, Tile::at(VENT_TILE));
            if (auto view = followers ? followers->view() : nullptr) {
                view->refreshChunks();
            }
        }
        [[fallthrough]];
    case VENT:
        flameDamage(followers, 2);
        if (followers) {
            followers->moveBack();
        }
        break;
    case BALROG:
        // Bogral is met with a party only; without one he stays where he is.
        if (!PartyCheck::check("bogral")) {
            break;
        }
        // The way out replaces the Balrog, and the rope is set one cell below it before the
        // cutscene starts.
        placeMisc(x, y, WAY_OUT);
        ropeX = x;
        ropeY = y + 1;
        state = 2;
        Main::playSFX("travel");
        transition::Mosaic::start();
        if (Main::instance) {
            Main::instance->setView(cutscenes::Scene18::create(shared_from_this()), false);
        }
        break;
    case WAY_OUT:
        exit(followers);
        break;
    case NOTE:
        Cave2::showQuestComplete();
        break;
    case PAINTED:
        Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), paintedLine));
        // After the line is spoken, every painted cell on the map loses its misc, so the line is
        // heard only once.
        for (int cx = 0; cx < width * 16; ++cx) {
            for (int cy = 0; cy < height * 16; ++cy) {
                if (miscAt(cx, cy) == PAINTED) {
                    setEventByte(cx, cy, 0);
                }
            }
        }
        break;
    default:
        break;
    }
}

void Volcano1::flameDamage(const std::shared_ptr<Followers>& followers, double amount) {
    // The game stays paused until finish runs. finish deals the damage only if the area is still
    // the view, and it always unpauses.
    Main::pause(nullptr);
    skill::SkillAnim::playSFXInstant(26);
    const int children = followers ? followers->numChildren() : 0;
    const int team = static_cast<int>(Main::player_team.size());
    auto finish = [amount] {
        if (Main::isArea()) {
            Main::damageActiveFollowers(amount, 1);
        }
        Main::unpause(nullptr);
    };
    // The walker's figures are the active followers in reverse order: a figure without its
    // follower, or a follower without its figure, is passed over.
    bool first = true;
    for (int i = 0; i < children; ++i) {
        const int k = children - i - 1;
        // Figure i belongs to team member children - 1 - i. With three figures and three members,
        // figure 0 shows member 2's number.
        if (k >= team || !Main::player_team[std::size_t(k)]) {
            continue;
        }
        auto sprite = std::dynamic_pointer_cast<platform::Sprite>(followers->getChildAt(i));
        if (!sprite) {
            continue;
        }
        const auto& f = *Main::player_team[std::size_t(k)];
        sprite->addChild(std::make_shared<skill::ProjectileFade>(Main::PROJECTILE_ST + 26, nullptr));
        const double mod = f.type ? EType::getMod(1, *f.type) : 1.0;
        // The shown damage is the amount times the follower's type modifier for element 1, at
        // least 0.06, with one decimal. A marker byte is added when the modifier is below or above
        // 1.
        std::string text = Main::oneDecimal(std::max(amount * mod, 0.06));
        if (mod < 1) {
            text += '\x05';
        } else if (mod > 1) {
            text += '\x06';
        }
        // The text is shifted left five pixels per character to centre it. Only the first writer
        // carries finish, so the damage and the unpause happen once.
        auto writer = ui::BounceWriter::create(0xFF0000, 10, text, -5.0 * static_cast<double>(text.size()), -24,
                                               BattleRenderer::FRAME_RATE / 2 - 8, 4,
                                               first ? std::function<void()>(finish) : std::function<void()>());
        sprite->addChild(writer);
        first = false;
    }
    if (first) {
        finish();  // nobody to show a number over
    }
}

}  // namespace ysmar::world::quest

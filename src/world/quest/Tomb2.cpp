/*
 * Builds and runs the Death's Door crypt. generate draws the crypt again until addCircle has
 * recorded both altar rooms and the end room in rooms_, then places an open gate near the start
 * and the closed door, inscription and star seal at the end. Touching each altar starts a fight
 * and sets state bit 0 or 1. With both bits set, the seal opens the door and marks it DOOR, and
 * with a party that door switches to a Scene20 cutscene. The overlay is a darkness fog built from
 * the view.
 */
#include "world/quest/Tomb2.h"

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene20.h"
#include "model/Book.h"
#include "model/Item.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Mosaic.h"
#include "shell/Shake.h"
#include "world/AreaRenderer.h"
#include "world/Cave.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/Tomb.h"
#include "world/content/Events.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/QuestFight.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

const std::string Tomb2::inscription =
    "Only with the light of the northern and southern stars can the path to Death's Door be opened.";

namespace {

// How often the crypt is drawn again when an altar room or the end room is missing.
constexpr int kDoorTries = 200;

}  // namespace

Tomb2::Tomb2() : Quest(Tile::AUTOTILE_ST + 5) {
    initTiles();
}

void Tomb2::initTiles() {
    if (WALL == -1 && Tile::AUTOTILE_ST >= 0) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
        PATH = Tile::AUTOTILE_ST + 11;
    }
}

void Tomb2::generate() {
    initTiles();
    // Both altars stand in branch rooms the path may not make: without them Death's Door never
    // opens, so the crypt is drawn again until they exist.
    const bool drawn = redrawUntil(kDoorTries, [this] {
        rooms_ = 0;
        // endX and endY are reset with the room bits, so a failed attempt's end room is not kept.
        // generate then skips the door end when endX stays negative.
        endX = endY = -1;
        RegionSteps::rivers(*this, WATER, 1);
        createPaths(1, PATH, WALL);
        // Bits 1 and 2 come from the two altar sides and bit 4 from the end room side, so 7 means
        // all three rooms exist.
        return rooms_ == 7;
    });
    if (!drawn) {
        platform::trace("death's door: an altar room is missing after every attempt");
    }
    const int sx = startX();
    const int sy = startY() - 2;
    wallBlock(sx, sy, PATH, WALL);
    Cave::placeRiver(*this);
    createWalls(WALL, 2, 1, 0.3, 0.5, 0.0, [this](int x, int y) { placeWallEvents(x, y); });
    drawFloor(Tile::at(1), {8, 1, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(Tile::at(1), {8, 1}, WATER);
    // Tile 47 counts as blocking only while the decorations are placed.
    if (Tile::list.size() > 47) {
        Tile::list[47]->blocking = true;
    }
    drawObjects({6, 1, 0.5}, 1);
    drawObjects({8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1}, Tile::UPPER_ST + 48);
    drawObjects({8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16}, Tile::UPPER_ST + 71);
    if (Tile::list.size() > 47) {
        Tile::list[47]->blocking = false;
    }
    drawFloor(Tile::at(1), {8, 2, 2}, Tile::AUTOTILE_ST + 6);
    // The open gate at the start.
    setTile(sx, sy - 1, Tile::at(71));
    setTile(sx, sy - 2, Tile::at(70));
    placeTile(sx + 1, sy - 2, Tile::at(Tile::TORCH));
    // The gate near the start is open from the outset, and WAY_OUT on it leads straight out of the
    // area.
    placeMisc(sx, sy - 1, WAY_OUT);
    // The closed Death's Door, the inscription and the star seal at the far end.
    if (endX >= 0) {
        const int ex = endX, ey = endY;
        // The door stands above the end cell, the inscription one cell to the left of the door,
        // and the seal on the end cell itself.
        setTile(ex, ey - 1, Tile::at(11));
        setTile(ex, ey - 2, Tile::at(10));
        placeTile(ex - 1, ey - 1, Tile::at(Tile::UPPER_ST + 97));
        placeMisc(ex - 1, ey - 1, INSCRIPTION);
        placeMisc(ex, ey, SEAL);
        placeTile(ex, ey, Tile::at(Tile::UPPER_ST + 133));
        placeTile(ex + 1, ey - 2, Tile::at(Tile::TORCH));
    }
}

void Tomb2::addCircle(int x, int y, int side) {
    if (side == 2 || side == 3) {
        placeMisc(x, y, side - 2);
        placeTile(x, y - 1, Tile::at(Tile::TORCH_OFF));
        rooms_ |= 1 << (side - 2);
    } else if (side == 1) {
        endX = x;
        // The end cell is moved two rows up and walled like the start block, so the door fits
        // above it.
        endY = y - 2;
        wallBlock(endX, endY, PATH, WALL);
        rooms_ |= 4;
    }
}

void Tomb2::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER, true);
}

void Tomb2::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Tomb2::isPath(std::int32_t cell) const {
    // The river's crossings are paths too.
    return QuestRoads::isPath(cell, PATH, Cave::RIVER_PASSAGE);
}

void Tomb2::placeWallEvents(int x, int y) {
    Tomb::placeWallEventsIn(*this, x, y);
}

std::shared_ptr<platform::DisplayObject> Tomb2::getOverlay(AreaRenderer& view) {
    return DarknessFog::create(std::static_pointer_cast<AreaRenderer>(view.shared_from_this()));
}

bool Tomb2::miscBlocking(int m) const {
    // The seal is the one misc here that does not block, so the party can step onto it and trigger
    // it.
    return m == SEAL ? false : Quest::miscBlocking(m);
}

bool Tomb2::altarsPlaced() const {
    int found = 0;
    for (int x = 0; x < width * 16; ++x) {
        for (int y = 0; y < height * 16; ++y) {
            const int m = miscAt(x, y);
            // Altars 0 and 1 set bits 1 and 2 and the seal sets bit 4; 7 means all three were
            // found.
            if (m == 0 || m == 1) {
                found |= 1 << m;
            } else if (m == SEAL) {
                found |= 4;
            }
        }
    }
    return found == 7;
}

void Tomb2::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // Only the altars get a sprite. The seal, door and inscription are shown by the tiles that
    // generate placed.
    if (m == 0 || m == 1) {
        const int M = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size());
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.375) * 32 + 0.5, static_cast<double>(M + 10)});
    }
}

void Tomb2::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    switch (m) {
    case 0:
    case 1:
        if ((state & (1 << m)) == 0) {
            // The bit is set before the fight and cleared when no fight started, so an altar
            // fights once but can be retried.
            state |= 1 << m;
            if (!handleAltar(m, followers, x, y)) {
                state &= ~(1 << m);
            }
        }
        break;
    case WAY_OUT:
        exit(followers);
        break;
    case DOOR:
        // Death is met with a party only; without one the door stays as it is.
        if (!PartyCheck::check("death")) {
            break;
        }
        // The door cell becomes WAY_OUT before the cutscene, and the cell below the door is kept
        // in ropeX and ropeY.
        placeMisc(x, y, WAY_OUT);
        ropeX = x;
        ropeY = y + 1;
        Main::playSFX("travel");
        transition::Mosaic::start();
        if (Main::instance) {
            Main::instance->setView(cutscenes::Scene20::create(shared_from_this()), false);
        }
        break;
    case INSCRIPTION:
        Main::openMenuLater(cutscenes::Scene1::createDialog(inscription, nullptr, 2));
        break;
    case SEAL:
        // The seal works only after both altars (bits 0 and 1). Its event byte is then cleared
        // before the door opens.
        if ((state & 3) == 3) {
            setEventByte(x, y, 0);
            openExit(x, y, followers);
        }
        break;
    default:
        break;
    }
}

bool Tomb2::handleAltar(int i, const std::shared_ptr<Followers>& followers, int x, int y) {
    auto self = std::static_pointer_cast<Tomb2>(shared_from_this());
    // The altar fights are taken from the end of the group list: with 5 groups, altar 0 fights
    // group 3 and altar 1 fights group 4. With fewer than 2 groups nothing starts.
    const int n = events ? static_cast<int>(events->enemy_groups.size()) : 0;
    auto next = [self, followers] {
        int cx = self->startX(), cy = self->startY();
        if (followers) {
            followers->leaderCell(cx, cy);
        }
        Main::instance->enterArea(self, cx, cy);
        Main::playSFX("fire");
    };
    if (n < 2 || !QuestFight::start(self, QuestFight::group(*this, n - 2 + i), 0, false, "altar", next)) {
        return false;
    }
    placeTile(x, y - 1, Tile::at(Tile::TORCH));
    return true;
}

void Tomb2::openExit(int x, int y, const std::shared_ptr<Followers>& followers) {
    // The door tiles are swapped for the open ones, and DOOR goes on the door cell one row above
    // the seal.
    setTile(x, y - 1, Tile::at(71));
    setTile(x, y - 2, Tile::at(70));
    placeMisc(x, y - 1, DOOR);
    auto view = followers ? followers->view() : nullptr;
    if (!view || !view->tiles) {
        if (view) {
            view->refreshChunks();
        }
        return;  // nothing to shake, so nothing to hold
    }
    // The area is paused only when a shake will run, and the shake's callback ends that pause.
    Main::pause(nullptr);
    std::weak_ptr<AreaRenderer> weak = view;
    Shake::start(view->tiles, 20, 10, [weak] {
        if (auto v = weak.lock()) {
            v->refreshChunks();
        }
        Main::unpause(nullptr);
    });
    Main::playSFX("earthquake");
}

}  // namespace ysmar::world::quest

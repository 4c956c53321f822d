/*
 * Builds the sacred fields map and runs its one encounter. generate draws a band of growth whose
 * clearings become islands, hangs them under up to six roots so their footpaths form a maze, and
 * lays a path from an exit island to a corridor that climbs six nested cliff terraces to the
 * captain; it then adds floors and objects and clears stray footpaths, and islands exists only
 * during this work. On the map, state goes to 1 at the first entry and to 2 when touching the
 * captain opens the talk, a chain of dialog handlers ending in the fight; if no fight starts,
 * state drops back to 1.
 */
#include "world/quest/Field1.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "cutscenes/Scene1.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/Tile.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/quest/BestFirst.h"
#include "world/quest/Island.h"
#include "world/quest/QuestFight.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

const std::string Field1::intro =
    "I sense forbidden magic here - I think it's coming from the top of that hill to the east.";

const std::vector<std::string> Field1::dialog{
    "Who are you?",
    "I am the captain of this army which defends these sacred fields. I fight for the sake of good and to keep "
    "evil from overrunning these lands.",
    "I can sense that you carry an object of forbidden magic. Perhaps you aren't as good as you claim?",
    "I was entrusted this Book of Sealing from the Upper Ysmar of these lands - it is not my place to question "
    "Nimiah the Great.",
    "It's Nimiah's huh? Perfect, that's just the evidence I need! Let me have this \"Book of Sealing\"!",
    "I am afraid I cannot give it to you - even if you are a ysmar. It was placed in my safe keeping, and I will "
    "defend it with my life!",
    "Then I'll have to take it by force! My investigation is urgent, and I need to prove that Nimiah is the "
    "murderer as soon as possible!",
};

namespace {

// The row of the hill corridor, the captain and the six enemy groups.
constexpr int SY = 32;
constexpr int CAPTAIN_SPEAKER = 28;

double fieldRandom() {
    return platform::Random::next();
}

}  // namespace

int Field1::bandTile() {
    return Tile::AUTOTILE_ST + 23;
}

int Field1::pathOverlay() {
    return Tile::BRIDGE + 1;
}

void Field1::initTiles() {
    // From the catalogue in use: also for a field read from a save, never drawn.
    if (Tile::AUTOTILE_ST != -1) {
        // While AUTOTILE_ST is -1 the ids keep their value, which Quest::forgetTileIds sets to -1.
        PATH = Tile::AUTOTILE_ST + 2;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
}

Field1::Field1() : Quest(FLOOR) {
    // generate calls this again, so ids missed here while AUTOTILE_ST was -1 are still filled in
    // before drawing.
    initTiles();
}

void Field1::clearMap() {
    // Every cell of every chunk goes back to the floor tile packed with 0, so a redraw starts from
    // an empty map.
    const std::int32_t cell = Tile::at(floorTile).pack(0);
    for (auto& chunk : chunks) {
        chunk->clear(cell);
    }
}

bool Field1::drawBand() {
    // The corridor up the hill, the captain at its top and the six terraces around him.
    for (int x = 128; x <= 191; ++x) {
        // 64 cells, columns 128 to 191; the captain's misc 0 sits on the last one.
        setTile(x, SY, Tile::at(PATH));
    }
    placeMisc(191, SY, 0);
    for (int i = 0; i < 6; ++i) {
        // Terrace i spans columns 132 + 10i to 251 - 10i and rows 2 + 5i to 61 - 5i, so each lies
        // inside the one before and all cross row SY; the innermost, i = 5, covers columns 182 to
        // 201 and rows 27 to 36.
        drawCliff2(Tile::UPPER_ST + 32, 132 + 10 * i, 2 + 5 * i, 20 * (6 - i), 10 * (6 - i));
    }
    const Tile& band = Tile::at(bandTile());
    // Columns 20 to 111 become growth over the full height; drawFloor's strokes below are allowed
    // only where isSurrounded holds, and each group of cells they make is handed to addIsland.
    for (int x = 20; x <= 111; ++x) {
        for (int y = 0; y < cellHeight(); ++y) {
            setTile(x, y, band);
        }
    }
    // A fresh list on each attempt, so the islands of a rejected band are not kept.
    islands = std::make_unique<std::vector<std::shared_ptr<Island>>>();
    drawFloor(
        band, {2, 1}, 0, 0.038, 21, 111,
        [this](int x, int y, const Tile& floor, bool blocking) { return isSurrounded(x, y, floor.id, blocking); },
        nullptr, [this](const Tile& tile, const std::vector<int>& cells) { addIsland(tile.id, cells); }, 100);
    // Seven is six roots plus at least one island to hang below them.
    return islands->size() >= 7;
}

void Field1::generate() {
    initTiles();
    if (events) {
        // The content calls this hook to place its events; placeGroups places the corridor's
        // groups, then the hook returns true.
        events->initEvents = [](Area& area, std::vector<int>& free) {
            placeGroups(area, free);
            return true;
        };
    }
    // The maze needs six roots and an island to leave it by: a band with fewer is drawn again.
    for (int redraw = 0; !drawBand(); ++redraw) {
        // Attempts 0 to 50 make at most 51 bands; the last failing one is kept, not cleared.
        if (redraw == MAX_REDRAWS) {
            platform::trace("field quest: the band keeps fewer than seven islands; the maze is made of what there is");
            break;
        }
        clearMap();
    }
    createIslandPaths();
    islands = nullptr;

    // Two special rewards on the ends of the maze; those ends get no enemy group.
    if (events) {
        auto& heads = events->heads;
        // heads holds road heads as flat x, y pairs; each round picks a pair at random and removes
        // it by moving the last pair into its place. With 6 entries (3 pairs) and a random 0.7, k
        // = floor(2.1) * 2 = 4. There are at most two rounds, and none once less than a pair is
        // left.
        for (int i = 0; i < 2 && heads.size() >= 2; ++i) {
            const int pairs = static_cast<int>(heads.size() / 2);
            const auto k = static_cast<std::size_t>(std::floor(fieldRandom() * pairs)) * 2;
            const int x = heads[k];
            const int y = heads[k + 1];
            heads[k] = heads[heads.size() - 2];
            heads[k + 1] = heads[heads.size() - 1];
            heads.resize(heads.size() - 2);
            placeItem(x, y, Events::catalogueCount() + 14);
        }
    }
    const auto floorTest = [this](int x, int y, const Tile& floor, bool blocking) {
        return isFloor(x, y, floor, blocking);
    };
    drawFloor(Tile::at(FLOOR), {8, 1}, WATER, 0.038, 0, -1, floorTest);
    drawFloor(Tile::at(FLOOR), {8, 2}, Tile::AUTOTILE_ST + 4, 0.038, 0, -1, floorTest);
    drawObjects({8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0.5, 0, 0, 0.5, 1, 0, 0, 0, 0.5, 0, 0, 0, 1},
                Tile::UPPER_ST);
    // The corridor stays PATH until the floors and objects are drawn, then becomes plain floor.
    replace(Tile::at(PATH), Tile::at(FLOOR));
    removeOverlay();
    drawFloor(Tile::at(FLOOR), {8, 2, 2, 1, 2}, Tile::AUTOTILE_ST);
}

void Field1::removeOverlay() {
    // The footpaths show only where they cross the band; elsewhere the ground speaks for itself.
    const Tile& overlay = Tile::at(pathOverlay());
    const int band = bandTile();
    for (int y = 0; y < cellHeight(); ++y) {
        for (int x = 0; x < cellWidth(); ++x) {
            const std::int32_t cell = getTile(x, y);
            // A cell can hold the growth with the overlay laid over it; only overlay cells without
            // the growth are emptied.
            if (overlay.is(cell) && !Tile::at(band).is(cell)) {
                Area::placeTile(x, y, *Tile::empty);
            }
        }
    }
}

void Field1::createIslandPaths() {
    auto& list = *islands;
    // After the sort the westmost island is at the back, so the six popped first, the six
    // westmost, become roots, with roots.front() the westmost of them.
    std::stable_sort(list.begin(), list.end(), &Island::sortX);
    std::vector<std::shared_ptr<Island>> roots;
    while (roots.size() < 6 && !list.empty()) {
        roots.push_back(list.back());
        list.pop_back();
    }
    if (roots.empty()) {
        // No maze at all: one path straight through the band.
        pathfind(startX(), startY(), 128, SY);
        return;
    }
    std::shared_ptr<Island> exitIsland;
    // The remaining islands are taken westmost first; each is joined to the root whose centre row
    // is nearest (the earlier root on a tie) and hung under that root's nearest node.
    while (!list.empty()) {
        auto g = list.back();
        list.pop_back();
        std::shared_ptr<Island> root;
        double best = 1000;
        for (const auto& r : roots) {
            const double d = std::abs(r->cy - g->cy);
            if (d < best) {
                best = d;
                root = r;
            }
        }
        root->insert(g);
        // Only the last nine taken, the easternmost, can be the exit: the first of them always,
        // and each later one with chance 0.25, so eastern ones are likelier.
        if (list.size() < 9 && (!exitIsland || fieldRandom() < 0.25)) {
            exitIsland = g;
        }
    }
    if (!exitIsland) {
        // With no island beyond the roots, the easternmost root is the exit.
        exitIsland = roots.back();
    }
    // A non-null empty list makes the exit no leaf, so Island::createPaths records no road head
    // there.
    exitIsland->children = std::make_unique<std::vector<std::shared_ptr<Island>>>();
    for (const auto& root : roots) {
        root->createPaths(*this, nullptr);
    }
    // The path from the exit's centre cell to the corridor's west end.
    pathfind(Island::cellOf(exitIsland->cx), Island::cellOf(exitIsland->cy), 128, SY);
}

void Field1::enter(const std::shared_ptr<Followers>& /*followers*/) {
    // The intro shows only on the first entry; later entries do nothing.
    if (state != 0) {
        return;
    }
    state = 1;
    Main::openMenuLater(cutscenes::Scene1::talk(cutscenes::Scene1::playerSpeaker(), intro));
}

double Field1::distance(int x, int y) const {
    // A square falloff around (192, 32), scaled 60 across and 30 down: 1 at that cell, 0.5 at
    // (162, 32) and at (192, 47), and 0 from 60 columns or 30 rows away.
    const double m = std::max(std::abs(x - 192) / 60.0, std::abs(y - 32) / 30.0);
    return m > 1 ? 0.0 : 1 - m;
}

void Field1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    // Only misc 0, the captain, and only until his talk has begun.
    if (m != 0 || state == 2) {
        return;
    }
    // Without a party the captain stays, and the quest where it was.
    if (!PartyCheck::check("Rat Captain")) {
        return;
    }
    // Held until the battle's view replaces the area's.
    Main::menus.push_back(nullptr);
    // Set before the talk opens, so touching the captain again while it runs starts nothing.
    state = 2;
    using cutscenes::Scene1;
    const int p = Scene1::playerSpeaker();
    auto self = std::static_pointer_cast<Field1>(shared_from_this());
    Scene1::Handler fight = [self, followers, x, y](ui::DialogBox&) {
        if (!self->fightRatCaptain(followers)) {
            // Nothing to fight with after all: the captain waits, the area goes on.
            self->state = 1;
            Main::unpause(nullptr);
            return true;
        }
        // The captain's cell gets event -1 through the followers' view when there is one,
        // otherwise on this area.
        auto view = followers ? followers->view() : nullptr;
        if (view) {
            view->placeEvent(x, y, -1);
        } else {
            self->placeEvent(x, y, -1);
        }
        return true;
    };
    Scene1::Handler next = std::move(fight);
    // Built from the end: the fight is wrapped by entry 6, then 5, down to 1, so dialog[0] opens a
    // chain that runs in order. Odd entries are the captain's and even ones the player's.
    for (int i = static_cast<int>(dialog.size()) - 1; i >= 1; --i) {
        next = Scene1::nextTalk(i % 2 == 1 ? CAPTAIN_SPEAKER : p, dialog[static_cast<std::size_t>(i)], next);
    }
    Main::openMenuLater(Scene1::talk(p, dialog[0], next));
}

bool Field1::fightRatCaptain(const std::shared_ptr<Followers>& followers) {
    struct Member {
        int species;
        int level;
    };
    // Species 87 is also the figure renderMisc draws for the captain.
    constexpr Member kTeam[] = {{87, 23}, {83, 22}, {65, 21}, {84, 21}, {85, 21}, {86, 22}};
    EnemyGroup::Team team;
    for (const auto& m : kTeam) {
        team.push_back(std::make_shared<Follower>(nullptr, FollowerType::get(m.species), m.level, 11, 32));
    }
    auto self = std::static_pointer_cast<Field1>(shared_from_this());
    // A false result makes the handler in handleMisc put state back to 1. The first callback
    // leaves the area with autosave; the second gives one Book of Sealing.
    return QuestFight::start(
        self, std::make_shared<EnemyGroup>(std::move(team)), 5, true, "Rat Captain",
        [self, followers] { self->exit(followers, true); },
        [] { Events::addItem(BOOK_OF_SEALING, 1, true); });
}

void Field1::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    if (m == 0) {
        RegionSteps::drawFigure(87, list, x, y);
    }
}

bool Field1::isPath(std::int32_t cell) const {
    return Tile::at(PATH).is(cell) || Tile::at(pathOverlay()).is(cell);
}

void Field1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Field1::pathfind(int x0, int y0, int x1, int y1) {
    return doPathfind(*this, x0, y0, x1, y1, pathOverlay(), FLOOR,
                      [this](const std::shared_ptr<Node>& node) { drawPath(node); });
}

bool Field1::isFloor(int x, int y, const Tile& tile, bool blocking) {
    return _isFloor(x, y, tile, blocking) && !Tile::at(pathOverlay()).is(getTile(x, y));
}

void Field1::drawPath(const std::shared_ptr<Node>& node) {
    const Tile& overlay = Tile::at(pathOverlay());
    // Follows parent links from the given node until null; each node owns its parent, so the chain
    // lives as long as node does.
    for (const Node* n = node.get(); n != nullptr; n = n->parent.get()) {
        Area::placeTile(n->x, n->y, overlay);
    }
}

void Field1::addIsland(int tile, const std::vector<int>& cells) {
    // cells holds x, y pairs; an odd last value is ignored, and fewer than two values add no
    // island.
    const std::size_t n = cells.size() / 2;
    if (n == 0) {
        return;
    }
    const Tile& t = Tile::at(tile);
    double sx = 0;
    double sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Area::placeTile(cells[2 * i], cells[2 * i + 1], t);
        sx += cells[2 * i];
        sy += cells[2 * i + 1];
    }
    // The centre is the mean cell: (10, 4) and (12, 6) give (11, 5).
    islands->push_back(std::make_shared<Island>(sx / static_cast<double>(n), sy / static_cast<double>(n)));
}

bool Field1::isSurrounded(int x, int y, int tile, bool /*flag*/) const {
    const Tile& t = Tile::at(tile);
    // A row counts when columns x - 1, x and x + 1 all hold tile.
    const auto row = [&](int r) {
        return t.is(getTile(x - 1, r)) && t.is(getTile(x, r)) && t.is(getTile(x + 1, r));
    };
    if (!row(y)) {
        return false;
    }
    // Row y - 1 is checked only when y > 0, and row y + 1 only above the last row, so a cell on
    // the top or bottom edge needs just two rows.
    if (y > 0 && !row(y - 1)) {
        return false;
    }
    if (y + 1 == cellHeight()) {
        return true;
    }
    return row(y + 1);
}

void Field1::placeCliff(int x, int y, int tileId) {
    // canPlace gives the tile to place, which may differ from the one asked for, or null where
    // nothing fits.
    const Tile* r = canPlace(Tile::at(tileId), x, y);
    if (r) {
        Area::placeTile(x, y, *r);
    } else {
        platform::trace("Tile Error: drawCliff " + std::to_string(x) + ", " + std::to_string(y));
    }
}

void Field1::drawCliff2(int base, int x, int y, int w, int h) {
    // Pieces base + 0 to 7 form the ring of a three by three grid read row by row without its
    // centre: 0 1 2 along the top, 3 and 4 the sides, 5 6 7 along the bottom. For w = 20, h = 10
    // at (182, 27) the corners fall on (182, 27), (201, 27), (182, 36) and (201, 36).
    placeCliff(x, y, base);
    placeCliff(x + w - 1, y, base + 2);
    placeCliff(x, y + h - 1, base + 5);
    placeCliff(x + w - 1, y + h - 1, base + 7);
    for (int i = x + 1; i < x + w - 1; ++i) {
        placeCliff(i, y, base + 1);
        placeCliff(i, y + h - 1, base + 6);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        placeCliff(x, j, base + 3);
        placeCliff(x + w - 1, j, base + 4);
    }
}

bool Field1::doPathfind(Area& area, int x0, int y0, int x1, int y1, int pathTile, int floorTile,
                        const std::function<void(const std::shared_ptr<Node>&)>& drawPath) {
    const Tile& path = Tile::at(pathTile);
    const Tile& floor = Tile::at(floorTile);
    // Cells already on a path cost 0, so new footpaths join old ones; other cells cost six times
    // as much as floor, so routes keep to floor where they can.
    const auto cost = [&](int x, int y) {
        const std::int32_t cell = area.getTile(x, y);
        if (path.is(cell)) {
            return 0;
        }
        return floor.is(cell) ? 4 : 24;
    };
    return BestFirst::search(area.getTileWidth(), area.getTileHeight(), x0, y0, x1, y1, cost, drawPath);
}

void Field1::placeGroups(Area& area, std::vector<int>& free) {
    for (int i = 0; i < 6; ++i) {
        const int x = 132 + 10 * i;
        // x = 132 + 10i gives distances 0, 1/6, 1/3, 1/2, 2/3 and 5/6, hence tiers 0, 0, 1, 2, 2
        // and 3.
        const int tier = static_cast<int>(std::floor(std::min(3.0, 4 * area.distance(x, SY))));
        // The group id is floor((random + tier) * 5): tier 3 with a random 0.4 gives 17.
        area.placeEnemyGroup(x, SY, static_cast<int>(std::floor((fieldRandom() + tier) * 5)));
    }
    // Pairs are checked from the end, so the last pair moved into slot i has been checked already;
    // pairs whose cell has a nonzero event byte are removed.
    for (std::size_t i = free.size() / 2; i-- > 0;) {
        if (Tile::unpackEvent(area.getTile(free[2 * i], free[2 * i + 1])) == 0) {
            continue;
        }
        const std::size_t last = free.size() - 2;
        free[2 * i] = free[last];
        free[2 * i + 1] = free[last + 1];
        free.resize(last);
    }
}

}  // namespace ysmar::world::quest

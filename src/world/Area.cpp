/*
 * Holds a map area as width × height chunks of 16×16 cells; each cell word packs tiles and an
 * event byte, where byte 0 is empty and byte b names event id b - 1. Event ids lie in consecutive
 * ranges: six per enemy group, then items, equipment and books, then uniqueCount() + 8 ids for
 * fountains, spent spots, the box and chests, then misc ids from firstMiscId(). Placing, drawing
 * (renderEvent), hitting (hitEvent) and removing all decode an id by subtracting these range
 * starts in this order, so the counts must match between the time events are placed and the time
 * they are read. A battle clears its whole group from the map, and read takes a saved record only
 * after every cell has been checked.
 */
#include "world/Area.h"

#include <cmath>

#include "battle/Battle.h"
#include "map/MapLocation.h"
#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/Shake.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/ChunkData.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/Followers.h"
#include "world/Steps.h"
#include "world/content/Sign.h"

namespace ysmar::world {

namespace {


// The box goes straight into Main::instance->inner, not through openMenuLater; without an instance
// or inner it is created but never added.
void showDialog(const std::string& text, int lines) {
    auto box = ui::Window::create<ui::DialogBox>(text, nullptr, true, 0, 30, lines);
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(box);
    }
}

}  // namespace

// Chunks are stored row-major, chunk (cx, cy) at cx + cy * width, each filled with the floor tile
// packed with event byte 0.
Area::Area(int w, int h, int floor) : width(w), height(h), floorTile(floor) {
    const std::int32_t cell = Tile::at(floor).pack(0);
    chunks.reserve(static_cast<std::size_t>(width * height));
    for (int i = 0; i < width * height; ++i) {
        chunks.push_back(std::make_shared<Chunk>(cell));
    }
}

Area::~Area() = default;

std::shared_ptr<Area> Area::create(int w, int h, int floor, std::shared_ptr<Events> content) {
    auto area = std::make_shared<Area>(w, h, floor);
    area->populate(std::move(content));
    return area;
}

void Area::populate(std::shared_ptr<Events> content) {
    // Without content, events stays null and the area is plain floor.
    if (!content) {
        return;
    }
    events = std::move(content);
    // Tiles are generated first so the events are placed on the finished ground.
    generate();
    events->placeEvents(*this);
}

void Area::regenerate() {
    // Resets every cell to bare floor and regenerates the tiles; events are not placed again.
    const std::int32_t cell = Tile::at(floorTile).pack(0);
    for (auto& chunk : chunks) {
        chunk->clear(cell);
    }
    generate();
}

const std::shared_ptr<Chunk>& Area::getChunk(int cx, int cy) const {
    // No bounds check: cx and cy must be chunk coordinates inside the area.
    return chunks[static_cast<std::size_t>(cx + cy * width)];
}

std::int32_t Area::getTile(int x, int y) const {
    if (!inside(x, y)) {
        return 0;
    }
    // Example: (37, 5) with width 3 is chunk (2, 0), index 2, local cell (5, 5). Cells outside the
    // area read as 0.
    return chunks[static_cast<std::size_t>((x >> 4) + (y >> 4) * width)]->getTile(x & 15, y & 15);
}

void Area::setTile(int x, int y, const Tile& tile) {
    if (!inside(x, y)) {
        platform::trace("area: setTile outside the area ignored");
        return;
    }
    chunks[static_cast<std::size_t>((x >> 4) + (y >> 4) * width)]->setTile(x & 15, y & 15, tile);
}

void Area::placeTile(int x, int y, const Tile& tile) {
    if (!inside(x, y)) {
        platform::trace("area: placeTile outside the area ignored");
        return;
    }
    chunks[static_cast<std::size_t>((x >> 4) + (y >> 4) * width)]->placeTile(x & 15, y & 15, tile);
}

void Area::placeEvent(int x, int y, int id) {
    if (!inside(x, y)) {
        platform::trace("area: placeEvent outside the area ignored");
        return;
    }
    chunks[static_cast<std::size_t>((x >> 4) + (y >> 4) * width)]->placeEvent(x & 15, y & 15, id);
}

void Area::setEventByte(int x, int y, int value) {
    // Takes a stored byte: byte 7 places id 6, and byte 0 places id -1, the value removeEvent and
    // removeItem use to clear a cell.
    placeEvent(x, y, value - 1);
}

double Area::distance(int x, int /*y*/) const {
    const int w = width * 16;
    // y is ignored: the fraction of the area's width left of x, except the last column, which
    // gives 0. Width 2 (32 cells): x 16 gives 0.5, x 31 gives 0.
    return x == w - 1 ? 0.0 : static_cast<double>(x) / w;
}

// --- The event-id space ---------------------------------------------------------------------

int Area::groupCount() const {
    return events ? static_cast<int>(events->enemy_groups.size()) : 0;
}

int Area::catalogueCount() {
    return static_cast<int>(Item::list.size() + Equipment::list.size() + Book::list.size());
}

int Area::uniqueCount() const {
    return events ? events->uniqueCt() : 0;
}

int Area::firstMiscId() const {
    // Example: 3 groups, 10 catalogue entries and 2 unique chests put the first misc id at 18 + 10
    // + 2 + 8 = 38.
    return 6 * groupCount() + catalogueCount() + uniqueCount() + 8;
}

bool Area::hasSigns() const {
    return events && events->nSign > 0;
}

// --- Placement and tests --------------------------------------------------------------------

bool Area::canPlaceEvent(int x, int y) const {
    // The start cell never takes an event; other cells must not block and must hold no event.
    if (x == startX() && y == startY()) {
        return false;
    }
    const std::int32_t cell = getTile(x, y);
    return !Tile::isBlocking(cell, *this) && Tile::unpackEvent(cell) == 0;
}

bool Area::isEventBlocking(int byte) const {
    if (byte == 0) {
        return false;
    }
    const int s = firstMiscId();
    // Byte 0 never blocks; every id below firstMiscId() blocks, and misc ids ask miscBlocking with
    // their index among the misc ids.
    return byte - 1 < s ? true : miscBlocking(byte - 1 - s);
}

bool Area::_checkEvent(int x, int y) const {
    return !isEnemy(getTile(x, y));
}

bool Area::checkEvent(int x, int y, int w, int h) const {
    if (!canPlaceEvent(x, y)) {
        return false;
    }
    // The cell must take an event and none of its four neighbours may hold an enemy; at the area's
    // edges the missing neighbour is not checked.
    return (x <= 0 || _checkEvent(x - 1, y)) && (y <= 0 || _checkEvent(x, y - 1)) &&
           (x == w - 1 || _checkEvent(x + 1, y)) && (y == h - 1 || _checkEvent(x, y + 1));
}

bool Area::containsPos(const std::vector<int>& list, int x, int y) const {
    // list holds flat x, y pairs; a trailing odd entry is ignored.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        if (list[i] == x && list[i + 1] == y) {
            return true;
        }
    }
    return false;
}

bool Area::placeEnemyGroup(int x, int y, int g) {
    const int w = getTileWidth();
    const int h = getTileHeight();
    // g out of range, or a blocked first cell, places nothing.
    if (g < 0 || g >= groupCount() || !checkEvent(x, y, w, h)) {
        return false;
    }
    std::vector<int> positions{x, y};
    const int n = static_cast<int>(events->enemy_groups[static_cast<std::size_t>(g)]->team.size());
    // Each further member goes on a random free neighbour of the member placed just before it, so
    // the group forms a chain that removeEvent later follows by k ± 1. If any member finds no free
    // neighbour, nothing is placed and false is returned.
    for (int j = 1; j < n; ++j) {
        const int px = positions[static_cast<std::size_t>(2 * j - 2)];
        const int py = positions[static_cast<std::size_t>(2 * j - 1)];
        std::vector<int> candidates;
        for (int d = 0; d < 4; ++d) {
            const int cx = px + kStepX[d], cy = py + kStepY[d];
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) {
                continue;
            }
            if (checkEvent(cx, cy, w, h) && !containsPos(positions, cx, cy)) {
                candidates.push_back(cx);
                candidates.push_back(cy);
            }
        }
        if (candidates.empty()) {
            return false;
        }
        // pick indexes a pair: 3 candidates (6 ints) and a draw of 0.7 give floor(2.1) = 2, the
        // third pair.
        const auto pick = static_cast<std::size_t>(std::floor(Main::uniform() * (candidates.size() / 2)));
        positions.push_back(candidates[2 * pick]);
        positions.push_back(candidates[2 * pick + 1]);
    }
    for (int j = 0; j < n; ++j) {
        // Member j of group g gets id 6g + j, so a group holds at most six members within its
        // range.
        placeEvent(positions[static_cast<std::size_t>(2 * j)], positions[static_cast<std::size_t>(2 * j + 1)],
                   6 * g + j);
    }
    return true;
}

void Area::placeItem(int x, int y, int i) {
    placeEvent(x, y, 6 * groupCount() + i);
}

void Area::placeEquipment(int x, int y, int e) {
    // Equipment ids follow the items, and book ids follow both.
    placeEvent(x, y, 6 * groupCount() + static_cast<int>(Item::list.size()) + e);
}

void Area::placeBook(int x, int y, int b) {
    placeEvent(x, y, 6 * groupCount() + static_cast<int>(Item::list.size() + Equipment::list.size()) + b);
}

void Area::placeSign(int x, int y, int kind) {
    // kind is counted from the end of the catalogue, the range hitEvent reads as fountains, spent
    // spots, box and chests.
    placeEvent(x, y, 6 * groupCount() + catalogueCount() + kind);
}

void Area::placeMisc(int x, int y, int m) {
    placeEvent(x, y, firstMiscId() + m);
}

bool Area::isEnemy(std::int32_t cell) const {
    const int byte = Tile::unpackEvent(cell);
    // Enemy bytes are 1 to 6 × groupCount().
    return byte != 0 && byte - 1 < 6 * groupCount();
}

bool Area::isInGroup(std::int32_t cell, int g, int k) const {
    return Tile::unpackEvent(cell) == 6 * g + k + 1;
}

bool Area::miscBlocking(int m) const {
    // In an area with signs every misc id blocks; otherwise only the ambush does not, so its cell
    // can be walked onto.
    return hasSigns() || m != AMBUSH;
}

// --- Drawing --------------------------------------------------------------------------------

void Area::renderEvent(int id, int x, int y, ChunkData* data, DrawListSet* lists) {
    // Draws into the chunk data's first event list when given, otherwise into the first list of
    // lists; with neither it draws nothing.
    DrawList* target = data ? &data->events[0] : (lists && !lists->empty() ? &(*lists)[0] : nullptr);
    if (!target) {
        return;
    }
    // Cells are 32 pixels and events stand a quarter cell higher: cell (2, 3) draws at (64.5,
    // 88.5).
    const double px = x * 32 + 0.5;
    const double py = (y - 0.25) * 32 + 0.5;
    const int g6 = 6 * groupCount();
    const int items = static_cast<int>(Item::list.size());
    const int equipment = static_cast<int>(Equipment::list.size());
    const int books = static_cast<int>(Book::list.size());
    const int m = items + equipment + books;
    auto push = [&](int sheetId) {
        target->push_back(px);
        target->push_back(py);
        target->push_back(sheetId);
    };
    if (id < g6) {
        // Group id / 6, member id % 6; a missing member or one without a type draws nothing.
        const auto& group = *events->enemy_groups[static_cast<std::size_t>(id / 6)];
        const auto k = static_cast<std::size_t>(id % 6);
        if (k < group.team.size() && group.team[k]->type) {
            group.team[k]->type->draw(px, py, *target);
        }
        return;
    }
    const int d = id - g6;
    if (d < items) {
        push(Main::ITEM_ST + d);
    } else if (d < items + equipment) {
        push(Main::EQUIPMENT_ST + d - items);
    } else if (d < m) {
        // Books use the sheet entries right after the items.
        push(Main::ITEM_ST + items + d - items - equipment);
    } else if (const int t = d - m; t < uniqueCount() + 8) {
        // min(t, 7) gives every chest (t 7 and over) one sprite: t 9 draws at ITEM_ST + items +
        // books + 7.
        push(Main::ITEM_ST + items + books + std::min(t, 7));
    } else {
        renderMisc(t - (uniqueCount() + 8), *target, data, x, y);
    }
}

void Area::renderMisc(int /*m*/, DrawList& list, ChunkData* /*data*/, int x, int y) {
    if (hasSigns()) {
        list.push_back(x * 32 + 0.5);
        list.push_back((y - 0.25) * 32 + 0.5);
        list.push_back(Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + 9);
    }
}

// --- Reactions --------------------------------------------------------------------------------

void Area::hitEvent(int id, const std::shared_ptr<Followers>& followers, int x, int y) {
    // Decodes id through the same ranges as renderEvent: enemies start a battle, catalogue entries
    // give an item, and t counts from the end of the catalogue.
    const int g6 = 6 * groupCount();
    if (id < g6) {
        startBattle(id, followers, x, y);
        return;
    }
    const int m = catalogueCount();
    const int d = id - g6;
    if (d < m) {
        getItem(d, followers, x, y, -1);
        return;
    }
    const int t = d - m;
    auto view = followers ? followers->view() : nullptr;
    if (t <= 2) {
        if (t == 0) {
            for (const auto& f : Main::player_team) {
                f->heal(f->max_hp);
            }
            Main::setActive(Main::player_team);
            Main::playSFX("holy");
            showDialog("All active followers drink\nfrom the fountain and are\nfully healed.", 3);
        } else if (t == 1) {
            for (const auto& f : Main::player_team) {
                f->recharge(f->max_mp);
            }
            Main::playSFX("charge");
            showDialog("All active followers drink\nfrom the fountain and are\nfully recharged.", 3);
        } else {
            if (Main::player) {
                Main::player->mp_ysmar = Main::player->max_ysmar;
                Main::player->mp_follower = Main::player->max_follower;
            }
            Main::playSFX("charge");
            showDialog("You drink from the fountain\nand are fully recharged.", 2);
        }
        // One time in five the fountain turns into t 3, which hitEvent treats as spent; the change
        // goes through the followers' view when there is one, else into the area.
        if (Main::uniform() < 0.2) {
            if (view) {
                view->placeEvent(x, y, g6 + m + 3);
            } else {
                placeEvent(x, y, g6 + m + 3);
            }
        }
    } else if (t <= 5) {
        // A dried fountain or an opened chest: nothing.
    } else if (t == 6) {
        // The box (t 6) gives no catalogue entry and leaves t 4 behind.
        getItem(-1, followers, x, y, g6 + m + 4);
    } else if (t < uniqueCount() + 8) {
        if (events) {
            // Chest t opens unique entry t - 7 and leaves t 5 behind.
            events->openChest(*this, followers, x, y, t - 7);
        }
        if (view) {
            view->placeEvent(x, y, g6 + m + 5);
        } else {
            placeEvent(x, y, g6 + m + 5);
        }
    } else {
        handleMisc(t - (uniqueCount() + 8), followers, x, y);
    }
}

void Area::getItem(int index, const std::shared_ptr<Followers>& followers, int x, int y, int replacement) {
    const int w = getTileWidth(), h = getTileHeight();
    for (int d = 0; d < 4; ++d) {
        const int nx = x + kStepX[d], ny = y + kStepY[d];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
            continue;
        }
        const std::int32_t cell = getTile(nx, ny);
        // An enemy on any of the four neighbours guards the item: the cell becomes the replacement
        // now and the item (index) becomes the battle's reward.
        if (isEnemy(cell)) {
            // The group guards the item: it becomes the fight's reward.
            setEventByte(x, y, replacement + 1);
            startBattle(Tile::unpackEvent(cell) - 1, followers, nx, ny, index);
            return;
        }
    }
    // index -1 is the box, opened through events; any other index adds one of that catalogue
    // entry.
    if (index == -1) {
        if (events) {
            events->openBox();
        }
    } else {
        Events::addItem(index, 1, true);
    }
    if (auto view = followers ? followers->view() : nullptr) {
        view->placeEvent(x, y, replacement);
    } else {
        placeEvent(x, y, replacement);
    }
}

int Area::removeItem(int x, int y) {
    // Returns the catalogue index of an item it removes; -1 for a box, which becomes spent (t 4);
    // -2 for an enemy or any other event, which stays.
    const int e = Tile::unpackEvent(getTile(x, y)) - 1;
    const int g6 = 6 * groupCount();
    if (e < g6) {
        return -2;
    }
    const int d = e - g6;
    const int m = catalogueCount();
    if (d >= m) {
        if (d - m == 6) {
            placeEvent(x, y, g6 + m + 4);
            return -1;
        }
        return -2;
    }
    placeEvent(x, y, -1);
    return d;
}

void Area::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    auto view = followers ? followers->view() : nullptr;
    if (hasSigns()) {
        Sign::display(m);
        const int tips = static_cast<int>(Sign::list.size());
        // Sign m shows, then the cell cycles to the next sign: with 4 signs, m 3 becomes sign 0.
        const int next = tips > 0 ? (m + 1) % tips : m;
        if (view) {
            view->placeEvent(x, y, firstMiscId() + next);
        } else {
            placeEvent(x, y, firstMiscId() + next);
        }
        return;
    }
    if (m != AMBUSH) {
        return;
    }
    // The hidden ambush: the walker and the windows stop while the map shakes, then one of
    // the groups G - 6 to G - 2 attacks.
    Main::menus.push_back(nullptr);
    auto self = shared_from_this();
    auto ambushNow = [self, followers] {
        for (auto it = Main::menus.begin(); it != Main::menus.end(); ++it) {
            if (!*it) {
                Main::menus.erase(it);
                break;
            }
        }
        // Picks one of groups G - 2 down to G - 6; callReinforcements clamps it into range.
        const int g = self->groupCount() - 2 - static_cast<int>(std::floor(Main::uniform() * 5));
        self->callReinforcements(g, followers, ambush);
    };
    // With a view the attack waits for the 20-frame shake; without one it starts at once. The
    // ambush cell is cleared either way.
    if (view) {
        Shake::start(view->tiles, 20, 10, ambushNow);
    }
    Main::playSFX("air");
    placeEvent(x, y, -1);
    if (!view) {
        ambushNow();
    }
}

// --- Map battles ------------------------------------------------------------------------------

int Area::getEnemyLevel(int level, const EnemyGroup& group) {
    // The higher of level and one above the strongest member: level 5 with members at 3 and 7
    // gives 8.
    int r = level;
    for (const auto& member : group.team) {
        if (member->level >= r) {
            r = member->level + 1;
        }
    }
    return r;
}

std::shared_ptr<Battle> Area::makeBattle(EnemyGroup& group, bool silentGod) {
    std::shared_ptr<Ysmar> player = Main::player;
    // The first team member's owner, when there is one, stands in for Main::player.
    if (!Main::player_team.empty() && Main::player_team[0]->owner) {
        player = Main::player_team[0]->owner;
    }
    const int level = getEnemyLevel(player ? player->level : 0, group);
    auto enemy = std::make_shared<Ysmar>(1, level);
    auto battle = std::make_shared<Battle>(player, enemy);
    battle->team1 = Main::player_team;
    // The enemy's ysmar pool is added to its follower pool and then set to 0 before the full heal.
    enemy->max_follower += enemy->max_ysmar;
    enemy->max_ysmar = 0;
    // callReinforcements passes true; startBattle passes false.
    if (silentGod && !enemy->spell_lvls.empty()) {
        enemy->spell_lvls[0] = -1;
    }
    enemy->fullHeal();
    return battle;
}

void Area::leaderCell(const Followers& followers, int& x, int& y) {
    followers.leaderCell(x, y);
}

int Area::removeEvent(int x, int y, int g, int k, int step, int carried) {
    const int w = getTileWidth(), h = getTileHeight();
    placeEvent(x, y, -1);
    int result = carried;
    // The cell is cleared, then the chain moves to member k + step; startBattle runs it with -1
    // and +1 to clear the members before and after the one hit.
    k += step;
    // While no reward is carried (-2), items next to each cleared member are taken up by
    // removeItem, so a guarded item becomes the reward.
    if (result == -2) {
        for (int d = 0; d < 4 && result == -2; ++d) {
            const int nx = x + kStepX[d], ny = y + kStepY[d];
            if (nx >= 0 && ny >= 0 && nx < w && ny < h) {
                result = removeItem(nx, ny);
            }
        }
    }
    // Stops past member 0 or 5, or when no neighbour holds the next member.
    if (k < 0 || k > 5) {
        return result;
    }
    for (int d = 0; d < 4; ++d) {
        const int nx = x + kStepX[d], ny = y + kStepY[d];
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && isInGroup(getTile(nx, ny), g, k)) {
            return removeEvent(nx, ny, g, k, step, result);
        }
    }
    return result;
}

void Area::startBattle(int id, const std::shared_ptr<Followers>& followers, int x, int y, int reward) {
    const int g = id / 6;
    const int k = id % 6;
    // Without a group or Main::instance no battle starts and the map is left as it was.
    if (g < 0 || g >= groupCount() || !Main::instance) {
        platform::trace("area: no enemy group for event " + std::to_string(id));
        return;
    }
    auto group = events->enemy_groups[static_cast<std::size_t>(g)];
    auto battle = makeBattle(*group, false);
    // reward: a catalogue index, -1 for a box, or -2 for none, which still gives a box one win in
    // eight.
    reward = removeEvent(x, y, g, k, -1, reward);
    reward = removeEvent(x, y, g, k, +1, reward);
    auto self = shared_from_this();
    auto onEnd = [self, followers, g, battle, reward] {
        int X = 0, Y = 0;
        if (followers) {
            leaderCell(*followers, X, Y);
        }
        auto next = [self, followers, g, X, Y] {
            // After location 22, half of the returns are cut short by reinforcements; otherwise
            // the party re-enters the area at the leader's cell.
            if (map::MapLocation::cur_location > 22 && Main::uniform() < 0.5) {
                self->callReinforcements(g, followers, reinforcements);
            } else {
                Main::instance->enterArea(self, X, Y);
            }
        };
        Main::instance->endBattle(battle, next, nullptr);
        if (battle->result == Battle::TEAM1_VICTORY) {
            if (reward >= 0) {
                Events::addItem(reward, 1, true);
            } else if (reward == -1) {
                self->events->openBox(true);
            } else if (Main::uniform() < 0.125) {
                self->events->openBox(true);
            }
        }
    };
    group->reorder(*battle);
    Main::instance->startBattle(battle, getType(), onEnd, false, "area");
    // The chest sound plays when a box is the reward.
    if (reward == -1) {
        Main::playSFX("chest");
    }
}

void Area::callReinforcements(int g, const std::shared_ptr<Followers>& followers,
                              const std::vector<std::string>& messages) {
    if (&messages == &reinforcements) {
        // Reinforcements come from the group before g: g 0 gives 1, g 4 gives 3.
        g = g == 0 ? 1 : g - 1;
    }
    const int count = groupCount();
    if (count == 0 || !Main::instance) {
        platform::trace("area: no enemy group to attack");
        return;
    }
    // An area with fewer groups than the ambush reaches back fights its nearest group.
    g = std::clamp(g, 0, count - 1);
    auto group = events->enemy_groups[static_cast<std::size_t>(g)];
    auto battle = makeBattle(*group, true);
    auto self = shared_from_this();
    auto onEnd = [self, followers, battle] {
        int X = 0, Y = 0;
        if (followers) {
            leaderCell(*followers, X, Y);
        }
        // Winning returns to the area at the leader's cell and opens a box; losing ends the game.
        if (battle->result == Battle::TEAM1_VICTORY) {
            Main::instance->endBattle(battle, [self, X, Y] { Main::instance->enterArea(self, X, Y); }, nullptr);
            self->events->openBox(true);
        } else {
            Main::instance->gameOver();
        }
    };
    group->reorder(*battle);
    Main::instance->startBattle(battle, getType(), onEnd, false, "reinforcements");
    if (!messages.empty()) {
        // The min keeps the index in range should the draw reach the list's size.
        const auto pick = static_cast<std::size_t>(std::floor(Main::uniform() * messages.size()));
        Main::openMenuLater(ui::Window::create<ui::DialogBox>(messages[std::min(pick, messages.size() - 1)],
                                                             nullptr, true, 0, 30, 1));
    }
}

// --- Save record ------------------------------------------------------------------------------

void Area::write(platform::ByteArray& output) const {
    // Rope position, then the events record, then every chunk in stored order, which is the order
    // read expects.
    output.writeShort(ropeX);
    output.writeShort(ropeY);
    if (events) {
        events->write(output);
    }
    for (const auto& chunk : chunks) {
        chunk->write(output);
    }
}

namespace {

// Whether a stored cell word names tiles of the catalogue: bit 31 clear, a lower code of a
// lower tile, layer codes of upper tiles.
bool validCell(std::int32_t cell) {
    // A negative word has bit 31 set.
    if (cell < 0) {
        return false;
    }
    const int lower = Tile::unpackLower(cell);
    if (lower < 0 || (Tile::AUTOTILE_UPPER_ST >= 0 && lower >= Tile::AUTOTILE_UPPER_ST)) {
        return false;
    }
    const auto tiles = static_cast<int>(Tile::list.size());
    return Tile::unpackUpper(cell, false) < tiles && Tile::unpackUpper(cell, true) < tiles;
}

}  // namespace

void Area::read(platform::ByteArray& input, int version) {
    // Everything is read aside first: a record that ends early or holds an impossible cell
    // leaves the area as it was.
    std::vector<std::vector<std::shared_ptr<Follower>>> teams;
    // The group teams are copied because events->read may change them; every failure path puts
    // them back.
    if (events) {
        for (const auto& group : events->enemy_groups) {
            teams.push_back(group->team);
        }
    }
    auto restoreGroups = [&] {
        for (std::size_t i = 0; i < teams.size(); ++i) {
            events->enemy_groups[i]->team = teams[i];
        }
    };
    try {
        const int rx = input.readShort();
        const int ry = input.readShort();
        if (events) {
            events->read(input);
        }
        // Chunks are read into temporaries and copied over, with the rope position, only after
        // every cell has passed.
        std::vector<Chunk> cells(chunks.size());
        // Neighbouring cells mostly repeat: a word just found valid is not checked again.
        std::int32_t checked = 0;
        bool any = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i].read(input, *this, version);
            for (auto cell : cells[i].tiles) {
                // The first cell is always checked; after that a cell equal to the last checked
                // one is skipped.
                if ((!any || cell != checked) && !validCell(cell)) {
                    throw AreaRecordError("chunk " + std::to_string(i) + " holds a cell of no known tiles");
                }
                checked = cell;
                any = true;
            }
        }
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            chunks[i]->tiles = cells[i].tiles;
        }
        ropeX = rx;
        ropeY = ry;
    } catch (const AreaRecordError&) {
        restoreGroups();
        throw;
    } catch (const platform::EOFError&) {
        restoreGroups();
        throw AreaRecordError("the record ends early");
    } catch (const std::exception& e) {
        restoreGroups();
        throw AreaRecordError(e.what());
    }
}

int Area::placeEvents(std::vector<int>& /*free*/, std::vector<int>& /*rejected*/, int count) {
    // Places nothing and returns count unchanged.
    return count;
}

void Area::leave() {
    // Does nothing without Main::instance.
    if (Main::instance) {
        Main::instance->leaveArea();
    }
}

}  // namespace ysmar::world

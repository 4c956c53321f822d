#include "soak/StartSaves.h"

#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/content/Events.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace ysmar::soak {

namespace {

using Rows = std::vector<std::pair<int, int>>;

// Lists several rows share (species or item index, level or count). The party of the second
// letter's pair.
const Rows kEarlyParty = {{0, 10}, {23, 9}, {2, 9}, {29, 9}};
// The good party halfway through the story.
const Rows kMidParty = {{0, 14}, {23, 13}, {2, 12}, {29, 12}, {13, 11}, {30, 12}};
// The good party once both of Nimiah's places are under control.
const Rows kNimiahParty = {{0, 24}, {1, 23}, {2, 24}, {29, 23}, {53, 24}, {59, 23}};
// The good party of the last quest pair (Godmount and Smoldermount).
const Rows kLastPairParty = {{0, 32}, {23, 31}, {2, 31}, {29, 30}, {13, 30}, {30, 31}};
// The stock a quest's start carries.
const Rows kQuestItems = {{0, 5}, {1, 3}};
// The stock of the story's later visits.
const Rows kLateItems = {{0, 5}, {6, 2}};

}  // namespace

const std::vector<StartSave>& startSaves() {
    // One row a start save. Species, items and equipment are indices of the built tables.
    static const std::vector<StartSave> saves = {
        // Halfway through the story (the forbidden magic): a full party of mixed levels, two
        // reserves, a few more followers, some stock and the first locations visited.
        {.name = "midgame",
         .alignment = FollowerType::GOOD,
         .godExperience = 4000,
         .storyStage = 8,
         .party = kMidParty,
         .reserves = {{1, 10}, {17, 9}},
         .others = {{9, 6}, {11, 7}, {14, 8}},
         .items = {{0, 5}, {1, 3}, {6, 2}, {7, 4}, {9, 2}, {11, 1}},
         .equipment = {{2, 1}, {5, 2}},
         .gold = 2400,
         .visited = 4,
         .enter = -1,
         .storyFields = {}},
        // The quests of the middle of the story, each started inside: the dubious cave (its
        // point shows from stage 6), the sacred fields (stage 8) and the lost woods (stage 10).
        {.name = "cave",
         .alignment = FollowerType::GOOD,
         .godExperience = 3000,
         .storyStage = 6,
         .party = {{0, 13}, {23, 12}, {2, 12}, {29, 11}},
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 900,
         .visited = 0,
         .enter = 38,
         .storyFields = {}},
        {.name = "fields",
         .alignment = FollowerType::GOOD,
         .godExperience = 4000,
         .storyStage = 8,
         .party = kMidParty,
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 1500,
         .visited = 0,
         .enter = 42,
         .storyFields = {}},
        {.name = "woods",
         .alignment = FollowerType::GOOD,
         .godExperience = 6000,
         .storyStage = 10,
         .party = {{0, 16}, {23, 15}, {2, 15}, {29, 14}, {13, 14}, {30, 15}},
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 2000,
         .visited = 0,
         .enter = 52,
         .storyFields = {}},
        // Between Amber Isle and the first letter, Tak's truce left open: at Lindi's stand.
        {.name = "islands",
         .alignment = FollowerType::NEUTRAL,
         .godExperience = 600,
         .storyStage = 1,
         .party = {{6, 12}, {7, 11}, {8, 11}, {23, 12}},
         .reserves = {},
         .others = {},
         .items = {{0, 4}, {1, 2}, {6, 1}},
         .equipment = {},
         .gold = 300,
         .visited = 0,
         .enter = 13,
         .storyFields = {{1, 1}}},
        // Lindi's truce accepted, then Tak beaten (his fall gave the first letter, still
        // unread): at Lindi's stand, where her gift waits.
        {.name = "truce",
         .alignment = FollowerType::NEUTRAL,
         .godExperience = 800,
         .storyStage = 1,
         .party = {{6, 13}, {7, 12}, {8, 12}, {23, 13}},
         .reserves = {},
         .others = {},
         .items = {{0, 4}, {1, 2}, {6, 1}, {19, 1}},
         .equipment = {},
         .gold = 400,
         .visited = 0,
         .enter = 13,
         .storyFields = {{0, 2}, {1, 7}}},
        // Both letters read, the island gods dealt with: the rival on the Mainland Road.
        {.name = "mainland",
         .alignment = FollowerType::GOOD,
         .godExperience = 1500,
         .storyStage = 3,
         .party = {{0, 15}, {1, 14}, {2, 15}, {29, 14}, {10, 14}},
         .reserves = {},
         .others = {},
         .items = {{0, 4}, {6, 1}, {16, 1}},
         .equipment = {},
         .gold = 700,
         .visited = 0,
         .enter = 22,
         .storyFields = {{0, 7}, {1, 6}}},
        // The first Upper god beaten: in Keirwood, whose way out calls the summons.
        {.name = "summons",
         .alignment = FollowerType::EVIL,
         .godExperience = 2500,
         .storyStage = 4,
         .party = {{3, 18}, {4, 17}, {5, 17}, {24, 18}, {37, 17}},
         .reserves = {},
         .others = {},
         .items = {{0, 4}, {6, 2}},
         .equipment = {},
         .gold = 900,
         .visited = 0,
         .enter = 26,
         .storyFields = {{2, 7}}},
        // Both of Nimiah's places under control: at her abode for the reports.
        {.name = "nimiah",
         .alignment = FollowerType::GOOD,
         .godExperience = 6000,
         .storyStage = 9,
         .party = kNimiahParty,
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {6, 2}, {21, 1}, {22, 1}},
         .equipment = {},
         .gold = 4000,
         .visited = 0,
         .enter = 41,
         .storyFields = {{4, 5}, {5, 1}, {6, 1}}},
        // The case solved: the rival at Aia's door.
        {.name = "caseclosed",
         .alignment = FollowerType::GOOD,
         .godExperience = 6000,
         .storyStage = 9,
         .party = kNimiahParty,
         .reserves = {},
         .others = {},
         .items = kLateItems,
         .equipment = {},
         .gold = 4000,
         .visited = 0,
         .enter = 46,
         .storyFields = {{4, 15}}},
        // Aia beaten: the aftermath.
        {.name = "aftermath",
         .alignment = FollowerType::NEUTRAL,
         .godExperience = 9000,
         .storyStage = 11,
         .party = {{8, 30}, {93, 29}, {57, 29}, {14, 30}, {79, 29}, {53, 29}},
         .reserves = {},
         .others = {},
         .items = kLateItems,
         .equipment = {},
         .gold = 6000,
         .visited = 0,
         .enter = 60,
         .storyFields = {}},
        // Ell's trial in Keirwood Dell (its point shows from stage 4).
        {.name = "trial",
         .alignment = FollowerType::NEUTRAL,
         .godExperience = 4000,
         .storyStage = 4,
         .party = {{0, 14}, {23, 13}, {2, 12}, {29, 12}},
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 900,
         .visited = 0,
         .enter = 25,
         .storyFields = {}},
        // The end of the story: at the tournament (its point shows at stage 13), a party of the
        // late species at the top level under a god above them (a follower above its god's level
        // runs from the fight), strong enough to win both fights with no spell cast, two reserves
        // ready for the final.
        {.name = "tournament",
         .alignment = FollowerType::GOOD,
         .godExperience = 6000000,
         .storyStage = 13,
         .party = {{87, 39}, {110, 39}, {93, 39}, {116, 39}, {83, 39}, {85, 39}},
         .reserves = {{110, 38}, {83, 38}},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 5000,
         .visited = 0,
         .enter = 57,
         .storyFields = {}},
        // The second letter's pair (their points show at stage 2): the catacombs and Cloudhaven.
        {.name = "catacombs",
         .alignment = FollowerType::GOOD,
         .godExperience = 1500,
         .storyStage = 2,
         .party = kEarlyParty,
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 600,
         .visited = 0,
         .enter = 19,
         .storyFields = {}},
        {.name = "cloudhaven",
         .alignment = FollowerType::GOOD,
         .godExperience = 1500,
         .storyStage = 2,
         .party = kEarlyParty,
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 600,
         .visited = 0,
         .enter = 20,
         .storyFields = {}},
        // The swamp (its point shows at stage 8), started inside.
        {.name = "swamp",
         .alignment = FollowerType::GOOD,
         .godExperience = 4000,
         .storyStage = 8,
         .party = {{0, 14}, {23, 13}, {2, 12}, {29, 12}, {13, 11}, {30, 12}},
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 1500,
         .visited = 0,
         .enter = 43,
         .storyFields = {}},
        // The last pair (their points show at stage 12): Godmount and Smoldermount.
        {.name = "godmount",
         .alignment = FollowerType::GOOD,
         .godExperience = 20000,
         .storyStage = 12,
         .party = kLastPairParty,
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 4000,
         .visited = 0,
         .enter = 54,
         .storyFields = {}},
        {.name = "smoldermount",
         .alignment = FollowerType::GOOD,
         .godExperience = 20000,
         .storyStage = 12,
         .party = kLastPairParty,
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 4000,
         .visited = 0,
         .enter = 55,
         .storyFields = {},
         // Before the vent wall, beside a real vent (misc 1): its burns and its push back.
         .startBeside = 1},
        // Death's Door, the lower catacomb, after the tournament (its point shows at stage 14).
        {.name = "deathsdoor",
         .alignment = FollowerType::GOOD,
         .godExperience = 30000,
         .storyStage = 14,
         .party = {{0, 38}, {23, 38}, {2, 37}, {29, 37}, {13, 37}, {30, 38}},
         .reserves = {},
         .others = {},
         .items = kQuestItems,
         .equipment = {},
         .gold = 5000,
         .visited = 0,
         .enter = 58,
         .storyFields = {}},
    };
    return saves;
}

const StartSave* findStartSave(const std::string& name) {
    for (const auto& s : startSaves()) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

namespace {

void addFollowers(const std::vector<std::pair<int, int>>& rows, Main::FollowerList& into) {
    for (const auto& [species, level] : rows) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(static_cast<std::size_t>(species)),
                                            level);
        into.push_back(f);
        Main::ownFollower(*f);
    }
}

void setCounts(const std::vector<std::pair<int, int>>& rows, std::vector<int>& counts) {
    for (const auto& [index, count] : rows) {
        if (index >= 0 && static_cast<std::size_t>(index) < counts.size()) {
            counts[static_cast<std::size_t>(index)] = count;
        }
    }
}

// Puts the area's rope cell `steps` cells of walking short of the misc object `misc` nearest
// (by walking) to the area's start. False when no such object can be walked to. `toward` is
// set to the step from the rope cell into the object, or (0, 0) when it is not next to it.
bool startBeside(world::Area& area, int misc, int steps, BesideStep& toward) {
    const int W = area.getTileWidth();
    const int H = area.getTileHeight();
    auto holds = [&](int x, int y) {
        const int byte = area.inside(x, y) ? world::Tile::unpackEvent(area.getTile(x, y)) : 0;
        return byte != 0 && area.getMiscId(byte - 1) == misc;
    };
    // Enemies and pick-ups on the way are met and go: only the tiles and the misc objects that
    // stay block.
    auto passable = [&](int x, int y) {
        const auto cell = area.getTile(x, y);
        const int byte = world::Tile::unpackEvent(cell);
        const bool misc = byte != 0 && area.getMiscId(byte - 1) >= 0;
        return !world::Tile::isBlocking(cell, area, !misc);
    };
    std::vector<int> from(static_cast<std::size_t>(W * H), -2);
    std::deque<int> queue;
    const int start = area.startY() * W + area.startX();
    from[static_cast<std::size_t>(start)] = -1;
    queue.push_back(start);
    constexpr int dx[4] = {1, 0, -1, 0};
    constexpr int dy[4] = {0, 1, 0, -1};
    while (!queue.empty()) {
        int cell = queue.front();
        queue.pop_front();
        const int x = cell % W, y = cell / W;
        bool beside = false;
        for (int k = 0; k < 4; ++k) {
            beside = beside || holds(x + dx[k], y + dy[k]);
        }
        if (beside) {
            // Back along the way, onto a free cell (nothing to bump into where the party lands).
            for (int k = 0; from[static_cast<std::size_t>(cell)] >= 0 &&
                            (k < steps || !world::Followers::canMove(cell % W, cell / W, area));
                 ++k) {
                cell = from[static_cast<std::size_t>(cell)];
            }
            area.ropeX = cell % W;
            area.ropeY = cell / W;
            toward = {};
            for (int k = 0; k < 4; ++k) {
                if (holds(area.ropeX + dx[k], area.ropeY + dy[k])) {
                    toward = {dx[k], dy[k]};
                }
            }
            return true;
        }
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (!area.inside(nx, ny) || from[static_cast<std::size_t>(ny * W + nx)] != -2 || !passable(nx, ny)) {
                continue;
            }
            from[static_cast<std::size_t>(ny * W + nx)] = cell;
            queue.push_back(ny * W + nx);
        }
    }
    return false;
}

}  // namespace

bool writeStartSave(const std::string& name, const std::string& slot) {
    const StartSave* save = findStartSave(name);
    if (!save || !Main::instance || save->party.empty()) {
        return false;
    }
    Main::instance->initPlayer("Soak", Ysmar::FEMALE, save->alignment, save->party.front().first);
    // The new game's first follower is replaced by the row's party.
    for (const auto& f : Main::player_team) {
        Main::loseFollower(*f);
    }
    Main::player_team.clear();
    addFollowers(save->party, Main::player_team);
    addFollowers(save->reserves, Main::player_reserves);
    addFollowers(save->others, Main::player_list);
    setCounts(save->items, Main::item_list);
    setCounts(save->equipment, Main::equipment_list);
    Main::gold = save->gold;
    Main::player->gainExp(save->godExperience);
    map::MapPoint::addProgress(save->storyStage);
    for (const auto& [field, value] : save->storyFields) {
        map::MapPoint::setProgressFlag(field, value);
    }
    // The first locations the story shows, visited: their areas built as a first travel
    // builds them.
    int visited = 0;
    for (const auto& point : map::MapPoint::list) {
        auto location = std::dynamic_pointer_cast<map::MapLocation>(point);
        if (visited >= save->visited || !location || location->quest || !location->isVisible()) {
            continue;
        }
        const auto id = static_cast<std::size_t>(location->events);
        if (id < world::Events::list.size() && world::Events::list[id]) {
            location->createArea(world::Events::list[id]());
            ++visited;
        }
    }
    if (save->enter >= 0) {
        // The map opens over the point to enter, as after scrolling there (its picture is
        // 1152 by 336), for a player who loads the save.
        const auto& point = *map::MapPoint::list.at(static_cast<std::size_t>(save->enter));
        map::MapRenderer::mapX = std::clamp(Main::WIDTH / 2.0 - point.x, Main::WIDTH - 1152.0, 0.0);
        map::MapRenderer::mapY = std::clamp(Main::HEIGHT / 2.0 - point.y, Main::HEIGHT - 336.0, 0.0);
    }
    if (save->startBeside >= 0 && save->enter >= 0 && !startBesideMisc(save->enter, save->startBeside)) {
        return false;
    }
    return Main::saveGame(slot);
}

bool startBesideMisc(int point, int misc, int steps, BesideStep* toward) {
    if (point < 0 || static_cast<std::size_t>(point) >= map::MapPoint::list.size()) {
        return false;
    }
    auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::list[static_cast<std::size_t>(point)]);
    if (!location) {
        return false;
    }
    if (!location->area) {
        const auto id = static_cast<std::size_t>(location->events);
        if (id >= world::Events::list.size() || !world::Events::list[id]) {
            return false;
        }
        location->createArea(world::Events::list[id]());
    }
    BesideStep step;
    if (!location->area || !startBeside(*location->area, misc, steps, step)) {
        return false;
    }
    if (toward) {
        *toward = step;
    }
    return true;
}

}  // namespace ysmar::soak

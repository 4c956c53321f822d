#include "soak/StartSaves.h"

#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "world/content/Events.h"

#include <memory>

namespace ysmar::soak {

const std::vector<StartSave>& startSaves() {
    // One row a start save. Species, items and equipment are indices of the built tables.
    static const std::vector<StartSave> saves = {
        // Halfway through the story (the forbidden magic): a full party of mixed levels, two
        // reserves, a few more followers, some stock and the first locations visited.
        {.name = "midgame",
         .alignment = FollowerType::GOOD,
         .godExperience = 4000,
         .storyStage = 8,
         .party = {{0, 14}, {23, 13}, {2, 12}, {29, 12}, {13, 11}, {30, 12}},
         .reserves = {{1, 10}, {17, 9}},
         .others = {{9, 6}, {11, 7}, {14, 8}},
         .items = {{0, 5}, {1, 3}, {6, 2}, {7, 4}, {9, 2}, {11, 1}},
         .equipment = {{2, 1}, {5, 2}},
         .gold = 2400,
         .visited = 4,
         .enter = -1},
        // The quests of the middle of the story, each started inside: the dubious cave (its
        // point shows from stage 6), the sacred fields (stage 8) and the lost woods (stage 10).
        {.name = "cave",
         .alignment = FollowerType::GOOD,
         .godExperience = 3000,
         .storyStage = 6,
         .party = {{0, 13}, {23, 12}, {2, 12}, {29, 11}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 900,
         .visited = 0,
         .enter = 38},
        {.name = "fields",
         .alignment = FollowerType::GOOD,
         .godExperience = 4000,
         .storyStage = 8,
         .party = {{0, 14}, {23, 13}, {2, 12}, {29, 12}, {13, 11}, {30, 12}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 1500,
         .visited = 0,
         .enter = 42},
        {.name = "woods",
         .alignment = FollowerType::GOOD,
         .godExperience = 6000,
         .storyStage = 10,
         .party = {{0, 16}, {23, 15}, {2, 15}, {29, 14}, {13, 14}, {30, 15}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 2000,
         .visited = 0,
         .enter = 52},
        // Ell's trial in Keirwood Dell (its point shows from stage 4).
        {.name = "trial",
         .alignment = FollowerType::NEUTRAL,
         .godExperience = 4000,
         .storyStage = 4,
         .party = {{0, 14}, {23, 13}, {2, 12}, {29, 12}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 900,
         .visited = 0,
         .enter = 25},
        // The end of the story: a strong party at the tournament (its point shows at stage 13).
        {.name = "tournament",
         .alignment = FollowerType::GOOD,
         .godExperience = 30000,
         .storyStage = 13,
         .party = {{0, 38}, {23, 38}, {2, 37}, {29, 37}, {13, 37}, {30, 38}},
         .reserves = {{1, 30}, {17, 30}},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 5000,
         .visited = 0,
         .enter = 57},
        // The second letter's pair (their points show at stage 2): the catacombs and Cloudhaven.
        {.name = "catacombs",
         .alignment = FollowerType::GOOD,
         .godExperience = 1500,
         .storyStage = 2,
         .party = {{0, 10}, {23, 9}, {2, 9}, {29, 9}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 600,
         .visited = 0,
         .enter = 19},
        {.name = "cloudhaven",
         .alignment = FollowerType::GOOD,
         .godExperience = 1500,
         .storyStage = 2,
         .party = {{0, 10}, {23, 9}, {2, 9}, {29, 9}},
         .reserves = {},
         .others = {},
         .items = {{0, 5}, {1, 3}},
         .equipment = {},
         .gold = 600,
         .visited = 0,
         .enter = 20},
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
    return Main::saveGame(slot);
}

}  // namespace ysmar::soak

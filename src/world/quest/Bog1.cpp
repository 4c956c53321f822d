/*
 * Builds and runs the swamp quest. generate lays rivers and paths, turns the paths' temporary
 * marker into water, and decorates through isFloor and myPlace so that water drawn over a path
 * keeps a bridge. It also installs placePlanks as the content hook that strips bridges and
 * scatters boards. addCircle places the merchant with a board, the Hydra, and an event; handleMisc
 * drives the merchant's talk through Cave2's greeting and handleChoice, and a dialog chain that
 * ends in fightHydra. PATH and WATER stay -1 until initTiles finds the tile catalogue loaded, so
 * the entry points call it first.
 */
#include "world/quest/Bog1.h"

#include <cmath>

#include "cutscenes/Scene1.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "ui/DialogBox.h"
#include "world/Fog.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/quest/Cave2.h"
#include "world/quest/QuestFight.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

using cutscenes::Scene1;
using ui::DialogBox;

// Indexed by the handlers below: 0 greets, 1 to 8 are the merchant's three question rounds, and 9
// to 11 lead into the Hydra fight.
const std::array<std::string, 12> Bog1::dialog = {
    "Welcome stranger! I'm Crazy Gnoll, the bored salesman, and I've got all the boards you'll ever need!",
    "Have you noticed any forbidden magic around here?",
    "I don't know much about forbidden magic... but the Hydra has the key to the underworld, and that sounds "
    "forbidden!",
    "The Mythical Hydra is here?",
    "Well, sure - far to the east of here. But be careful, he bites!",
    "Why are you a \"bored\" salesman if you sell boards?",
    "Well, I thought I'd make a fortune selling moldy old boards here since it's the only way to cross the "
    "swamp... but all the creatures here can swim, so business has been slow. I've gotten quite bored selling "
    "boards!",
    "Have you ever thought about changing your business model?",
    "Well, sure - but if I didn't sell boards, then who'd be here to help you cross the swamp?",
    "The Mythical Hydra!\xC8\nYou wouldn't happen to know anything about forbidden magic, would you?",
    "\x03*chomp*",
    "Ouch! That wasn't very nice!",
};

Bog1::Bog1() : Quest(Tile::AUTOTILE_ANIM_ST) {
    initTiles();
}

void Bog1::initTiles() {
    // Takes effect once: after the first success PATH is no longer -1, and while the catalogue is
    // not loaded AUTOTILE_ST is negative and nothing is set.
    if (PATH == -1 && Tile::AUTOTILE_ST >= 0) {
        PATH = Tile::AUTOTILE_ST;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
}

void Bog1::generate() {
    initTiles();
    if (events) {
        // Runs when the content is placed, with the area and its free cells as flat x, y pairs.
        events->initEvents = [](Area& area, std::vector<int>& free) {
            placePlanks(area, free);
            return true;
        };
    }
    RegionSteps::rivers(*this, WATER, 2);
    // WATER - 1 serves as a temporary marker here and becomes plain WATER on the next line.
    createPaths(0, PATH, WATER - 1);
    replace(Tile::at(WATER - 1), Tile::at(WATER));
    drawFloor(Tile::at(WATER), {8, 6}, 0);
    drawFloor(Tile::at(0), {8, 1}, Tile::AUTOTILE_ST + 4);
    drawObjects({8, 1, 1, 20, 1, 0, 0, 0, 1, 0, 0, 5, 0, 1, 1, 5, 0, 0, 0, 5, 0, 3, 0, 0, 0, 3}, Tile::UPPER_ST);
    // Both lambdas route the decorating passes below through isFloor and myPlace, so path cells
    // count as floor and water drawn onto a path gets a bridge.
    auto test = [this](int x, int y, const Tile& tile, bool noEvent) { return isFloor(x, y, tile, noEvent); };
    auto place = [this](int x, int y, const Tile& tile) { myPlace(x, y, tile); };
    drawFloor(Tile::at(0), {8, 3, 0, 5}, Tile::AUTOTILE_ST + 1, 0.038, 0, -1, test, place);
    drawFloor(Tile::at(0), {8, 6}, WATER, 0.038, 0, -1, test, place);
    // Done last: until here PATH marks the route so the passes above can recognise it; afterwards
    // it is ordinary tile 0.
    replace(Tile::at(PATH), Tile::at(0));
}

void Bog1::addCircle(int x, int y, int side) {
    // Side 0 puts a board just left of the circle and the merchant diagonally up-left of it; side
    // 1 holds the Hydra; any other side gets an event.
    if (side == 0) {
        placeItem(x - 1, y, BOARD);
        placeMisc(x - 1, y - 1, GNOLL);
    } else if (side == 1) {
        placeMisc(x, y, HYDRA);
    } else {
        placeEvent(x, y, 6 * groupCount() + catalogueCount() + 14);
    }
}

void Bog1::placeRoad(int x, int y, int tile) {
    // The lower layer before the change decides the case. Water drawn over a PATH cell gives water
    // with a bridge on top; PATH drawn over water keeps the water and adds a bridge; a PATH cell
    // takes nothing but water.
    const int lower = Tile::unpackLower(getTile(x, y));
    if (tile == WATER) {
        setTile(x, y, Tile::at(WATER));
        if (lower == PATH) {
            placeTile(x, y, Tile::at(Tile::BRIDGE));
        }
        return;
    }
    if (lower == PATH) {
        return;
    }
    if (lower == WATER) {
        if (tile == PATH) {
            placeTile(x, y, Tile::at(Tile::BRIDGE));
        }
        return;
    }
    setTile(x, y, Tile::at(tile));
}

void Bog1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Bog1::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

bool Bog1::isFloor(int x, int y, const Tile& tile, bool noEvent) {
    const std::int32_t cell = getTile(x, y);
    // A cell counts only if it matches the tile or lies on the path; an upper tile with placement
    // 35 to 46 rules it out, and with noEvent so does any event on the cell.
    if (!tile.is(cell) && Tile::unpackLower(cell) != PATH) {
        return false;
    }
    const Tile& first = Tile::at(Tile::unpackUpper(cell, false));
    if (first.placement >= 35 && first.placement <= 46) {
        return false;
    }
    return !(noEvent && Tile::unpackEvent(cell) != 0);
}

void Bog1::myPlace(int x, int y, const Tile& tile) {
    // Read before placeTile, which may replace the lower layer, so the bridge still follows a path
    // that water is drawn over.
    const bool path = Tile::unpackLower(getTile(x, y)) == PATH;
    placeTile(x, y, tile);
    if (tile.id == WATER && path) {
        placeTile(x, y, Tile::at(Tile::BRIDGE));
    }
}

void Bog1::placePlanks(Area& area, std::vector<int>& free) {
    const Tile& bridge = Tile::at(Tile::BRIDGE);
    int count = 0;
    // Removes pair k by moving the last pair into its slot, so the order of free cells is not
    // kept.
    auto removePair = [&free](std::size_t k) {
        free[2 * k] = free[free.size() - 2];
        free[2 * k + 1] = free[free.size() - 1];
        free.resize(free.size() - 2);
    };
    // Walks backwards, so the pair swapped in by removePair has already been checked and none is
    // skipped.
    for (std::size_t k = free.size() / 2; k-- > 0;) {
        const int x = free[2 * k], y = free[2 * k + 1];
        if (bridge.is(area.getTile(x, y))) {
            // Each bridge cell is cleared to the empty tile when one exists, and dropped from the
            // free cells either way.
            if (Tile::empty) {
                area.placeTile(x, y, *Tile::empty);
            }
            ++count;
            removePair(k);
        }
    }
    // One board per four bridge cells taken, rounded down: 10 cells give 2 boards, 3 give none; it
    // stops early if no free cell is left.
    for (int k = 0; k < count / 4 && !free.empty(); ++k) {
        const auto pairs = free.size() / 2;
        // The min keeps pick at most pairs - 1 even if the random value times pairs floors to
        // pairs.
        const auto pick = std::min(pairs - 1, static_cast<std::size_t>(std::floor(platform::Random::next() * pairs)));
        const int x = free[2 * pick], y = free[2 * pick + 1];
        removePair(pick);
        area.placeItem(x, y, BOARD);
    }
}

std::shared_ptr<platform::DisplayObject> Bog1::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Fog>(0.35, 320, 224);
}

void Bog1::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    if (m == GNOLL) {
        // The merchant's sprite id comes after every item and book icon; x, y and the id are
        // appended, with y raised a quarter tile.
        const int id = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + 16;
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.25) * 32 + 0.5, static_cast<double>(id)});
    } else if (m == HYDRA) {
        RegionSteps::drawFigure(HYDRA_SPECIES, list, x, y);
    }
}

void Bog1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    // Captured by the lambdas so the swamp stays alive through the dialogs and fight that call
    // back into it.
    auto self = std::static_pointer_cast<Bog1>(shared_from_this());
    if (m == GNOLL) {
        Cave2::greet(
            dialog[0], state > 2, "Buy Boards", [self] { self->buyBoards(); },
            [self](int choice) { self->handleChoice(choice); });
    } else if (m == HYDRA) {
        // Without a party the Hydra stays where it is, to be fought another time.
        if (!PartyCheck::check("hydra")) {
            return;
        }
        // The pause taken here is released by fightHydra when the fight cannot start.
        Main::pause(nullptr);
        setEventByte(x, y, 0);
        const int p = Scene1::playerSpeaker();
        auto fight = Scene1::afterSlideOut([self, followers] { self->fightHydra(followers); });
        auto ouch = Scene1::afterSlideOut([p, fight] { Main::openMenuLater(Scene1::talk(p, dialog[11], fight)); });
        auto chomp = Scene1::afterSlideOut([ouch] {
            Main::playSFX("poison");
            Main::openMenuLater(ui::Window::create<DialogBox>(dialog[10], ouch, true, 0, 30, 1));
        });
        Main::openMenuLater(Scene1::talk(p, dialog[9], chomp));
    }
}

void Bog1::handleChoice(int index) {
    // Choice 0 asks the next question, 1 buys boards, any other index unpauses.
    if (index == 0) {
        const int p = Scene1::playerSpeaker();
        auto release = Scene1::afterSlideOut([] { Main::unpause(nullptr); });
        if (state == 0) {
            auto h = Scene1::nextTalk(GNOLL_SPEAKER, dialog[4], release);
            h = Scene1::nextTalk(p, dialog[3], h);
            h = Scene1::nextTalk(GNOLL_SPEAKER, dialog[2], h);
            Main::openMenuLater(Scene1::talk(p, dialog[1], h));
        } else if (state == 1 || state == 2) {
            const std::size_t q = state == 1 ? 5 : 7;
            Main::openMenuLater(Scene1::talk(p, dialog[q], Scene1::nextTalk(GNOLL_SPEAKER, dialog[q + 1], release)));
        } else {
            // With all questions answered the menu just closes and state is not advanced.
            Main::unpause(nullptr);
            return;
        }
        // Only an answered question advances state, capped at 255.
        state = std::min(state + 1, 255);
    } else if (index == 1) {
        buyBoards();
    } else {
        Main::unpause(nullptr);
    }
}

void Bog1::buyBoards() {
    Cave2::offerSale(BOARD);
}

bool Bog1::fightHydra(const std::shared_ptr<Followers>& followers) {
    // Pairs of species and level; a species past the end of the loaded follower list is skipped,
    // so the team can shrink or come out empty.
    static constexpr std::array<std::array<int, 2>, 6> kTeam = {{{88, 22}, {35, 21}, {92, 23}, {89, 21}, {90, 21}, {91, 22}}};
    EnemyGroup::Team team;
    for (const auto& [species, level] : kTeam) {
        if (species >= static_cast<int>(FollowerType::list.size())) {
            continue;
        }
        team.push_back(std::make_shared<Follower>(nullptr, FollowerType::get(species), level, 12, 33));
    }
    auto self = std::static_pointer_cast<Bog1>(shared_from_this());
    auto group = std::make_shared<EnemyGroup>(std::move(team));
    // After the fight next calls exit(followers, true); prize adds one PRIZE item.
    auto next = [self, followers] { self->exit(followers, true); };
    auto prize = [] { Events::addItem(PRIZE, 1, true); };
    // An empty team or a refused start releases the pause taken in handleMisc, so play is not left
    // paused.
    if (group->team.empty() || !QuestFight::start(self, group, 5, true, "hydra", next, prize)) {
        platform::trace("swamp: the Hydra's fight cannot start");
        Main::unpause(nullptr);
        return false;
    }
    return true;
}

}  // namespace ysmar::world::quest

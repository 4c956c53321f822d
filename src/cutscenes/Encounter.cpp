/*
 * An abstract boss encounter whose subclasses supply setup() and lines() and are built through
 * make(), which draws the backdrop only after construction, once the virtual setup can be called.
 * On reaching the stage, init chains the talk lines from last to first into dialogue handlers and
 * opens the first. The last line's handler starts the battle once its box has slid out; with no
 * lines the fight starts at once. fight builds the enemy team from the setup and hands it to
 * bossBattle, whose end callback runs the continuation after the rewards or shows the game-over
 * screen.
 */
#include "cutscenes/Encounter.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

namespace ysmar::cutscenes {

using platform::Event;

Encounter::Encounter(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers)
    : area(std::move(area)), followers(std::move(followers)) {
    // The destructor removes every listener, this one included if init never ran.
    addEventListener(Event::ADDED_TO_STAGE, this, &Encounter::init);
}

Encounter::~Encounter() {
    removeAllEventListeners();
}

void Encounter::drawBackdrop() {
    auto& g = graphics();
    const Setup& s = setup();
    // The picture is drawn 32 pixels down, between black bars covering rows 0..32 and 192..224.
    BattleRenderer::drawBackground(g, s.backdrop, 0, 32);
    g.beginFill(0, 1);
    g.drawRect(0, 0, 320, 32);
    g.drawRect(0, 192, 320, 32);
    g.endFill();
    if (s.darkened) {
        g.beginFill(0, 0.5);
        g.drawRect(0, 32, 320, 160);
        g.endFill();
    }
}

void Encounter::init(Event&) {
    // The talk runs once, however often the encounter comes back to the stage.
    removeEventListener(Event::ADDED_TO_STAGE, this, &Encounter::init);
    const Setup& s = setup();
    const auto text = lines();
    if (text.empty()) {
        fight();
        return;
    }
    const int p = Scene1::playerSpeaker();
    auto speaker = [&](std::size_t k) { return (k % 2 == 0) == s.opponentFirst ? s.opponent : p; };
    auto h = lastHandler();
    for (std::size_t k = text.size() - 1; k >= 1; --k) {
        h = Scene1::nextTalk(speaker(k), text[k], h);
    }
    Main::openMenuLater(Scene1::talk(speaker(0), text[0], h));
}

ui::DialogBox::Handler Encounter::lastHandler() {
    // Weak, so an open box does not keep the encounter alive; if it is gone the handler just
    // returns true.
    std::weak_ptr<Encounter> weak = std::static_pointer_cast<Encounter>(shared_from_this());
    return [weak](ui::DialogBox& box) {
        auto self = weak.lock();
        return self ? self->startBattle(box) : true;
    };
}

bool Encounter::startBattle(ui::DialogBox& box) {
    auto self = std::static_pointer_cast<Encounter>(shared_from_this());
    // The fight closure holds the encounter strongly until the box has slid out and the fight has
    // begun.
    return Scene1::afterSlideOut([self] { self->fight(); })(box);
}

void Encounter::fight() {
    const Setup& s = setup();
    // No party to fight with: told so, then back where the encounter began.
    if (!PartyCheck::check(s.label, returnToArea(area, followers))) {
        return;
    }
    world::EnemyGroup::Team team;
    for (const auto& m : s.team) {
        team.push_back(std::make_shared<Follower>(nullptr, FollowerType::get(m.species), m.level, m.melee, m.ranged));
    }
    // A location of -1 means the area's type, or 0 when there is no area.
    const int location = s.location >= 0 ? s.location : (area ? area->getType() : 0);
    // bossBattle's false result is not acted on here.
    bossBattle(area, std::make_shared<world::EnemyGroup>(std::move(team)), s.alignment, location, s.label,
               continuation());
}

std::function<void()> Encounter::continuation() {
    return returnToArea(area, followers);
}

bool Encounter::bossBattle(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::EnemyGroup>& group,
                           int alignment, int location, const std::string& label, std::function<void()> onWin) {
    const auto player = PartyCheck::god();
    if (!player || !Main::instance) {
        platform::trace("encounter: the " + label + " fight needs a party");
        return false;
    }
    // The opponent's level is the enemy level for the player's level and this group, plus 5.
    auto god = std::make_shared<Ysmar>(alignment, world::Area::getEnemyLevel(player->level, *group) + 5);
    auto battle = std::make_shared<Battle>(player, god);
    battle->team1 = Main::player_team;
    // No spells of its own: all its mana goes to its followers.
    if (god->spell_lvls.empty()) {
        god->spell_lvls.resize(1);
    }
    god->spell_lvls[0] = -1;
    // Example: max_follower 50 and max_ysmar 30 become 80 and 0; fullHeal then fills up to the new
    // maxima.
    god->max_follower += god->max_ysmar;
    god->max_ysmar = 0;
    god->fullHeal();
    group->reorder(*battle);
    Main::instance->startBattle(
        battle, location,
        [battle, area, onWin = std::move(onWin)] {
            // Only TEAM1_VICTORY counts as a win; every other result leads to gameOver.
            if (battle->result == Battle::TEAM1_VICTORY) {
                Main::instance->endBattle(battle, onWin, nullptr);
                if (area && area->events) {
                    area->events->openBox(true);
                }
            } else {
                Main::instance->gameOver();
            }
        },
        true, label);
    return true;
}

std::function<void()> Encounter::returnToArea(const std::shared_ptr<world::Area>& area,
                                              const std::shared_ptr<world::Followers>& followers) {
    // The walker's cell now (when the battle ends), not when the continuation runs.
    int x = -1, y = -1;
    if (followers) {
        followers->leaderCell(x, y);
    }
    return [area, x, y] {
        // Needs both an area and both coordinates at zero or above; otherwise the party leaves the
        // area.
        if (area && x >= 0 && y >= 0) {
            Main::instance->enterArea(area, x, y);
        } else {
            Main::instance->leaveArea();
        }
    };
}

void Encounter::storyStep() {
    map::MapPoint::addProgress(13);
    Main::instance->leaveArea();
}

}  // namespace ysmar::cutscenes

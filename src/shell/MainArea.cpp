// Entering and leaving the explorable areas.
#include "cutscenes/Scene9.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"
#include "shell/help/BounceHelp.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace ysmar {

namespace {

// A tutorial bubble of the area entry, centred over the map.
void showAreaHelp(int text, std::function<void()> onEnd) {
    // Centres the bubble by assuming 10 units per character across 320; a 20-character line gives
    // (320 - 200) / 2 = 60.
    const auto& line = help::BounceHelp::help_text[static_cast<std::size_t>(text)];
    const int x = (320 - 10 * static_cast<int>(line.size())) / 2;
    Main::instance->inner->addChild(std::make_shared<help::BounceHelp>(line, -1, x, 107, std::move(onEnd)));
}

}  // namespace

void Main::enterArea(std::shared_ptr<world::Area> area, int x, int y, bool transition) {
    if (transition) {
        transition::Mosaic::start();
    }
    auto view = world::AreaRenderer::create(area);
    auto walker = world::Followers::create(view, player_team, x, y);
    view->object->addChild(walker);
    setView(view, true);
    const int type = area->getType();
    // Type 10, and any type with no entry in terrain_names, leads to no playBGM call here.
    if (type != 10 && type >= 0 && type < static_cast<int>(map::MapLocation::terrain_names.size())) {
        playBGM(map::MapLocation::terrain_names[static_cast<std::size_t>(type)]);
    }
    // The size check keeps help_text[2] in range; help state 3 is set before the bubble is shown.
    if (SHOW_HELP <= 2 && help::BounceHelp::help_text.size() > 3) {
        setHelp(3);
        // Held weakly so that the bubble's end callback does not keep Main alive; if Main is gone
        // by then, nextHelp is skipped.
        std::weak_ptr<Main> self = std::static_pointer_cast<Main>(shared_from_this());
        showAreaHelp(2, [self] {
            if (auto main = self.lock()) {
                main->nextHelp();
            }
        });
    }
    // The area is entered only after its view is set and the walker is attached to it.
    area->enter(walker);
}

void Main::leaveArea(bool save) {
    // Every follower in all three lists is fully healed, not only the active team.
    for (const auto* list : {&player_team, &player_reserves, &player_list}) {
        for (const auto& follower : *list) {
            follower->fullHeal();
        }
    }
    // The location is read before it is reset to -1, because Scene9::calls needs the area just
    // left.
    const int left = map::MapLocation::cur_location;
    map::MapLocation::cur_location = -1;
    if (player) {
        player->fullHeal();
    }
    transition::Mosaic::start();
    setView(map::MapRenderer::create(), true);
    // The astral summons, leaving one of the four places beyond the first Upper god's land.
    if (cutscenes::Scene9::calls(left)) {
        cutscenes::Scene9::start();
    }
    // Saving comes last, after the map view is set and any cutscene has been started.
    if (save) {
        autosave();
    }
}

bool Main::isArea() {
    return getArea() != nullptr;
}

// Null both when there is no instance and when the current view is not an AreaRenderer; isArea
// relies on this.
std::shared_ptr<world::AreaRenderer> Main::getArea() {
    return instance ? std::dynamic_pointer_cast<world::AreaRenderer>(instance->getView()) : nullptr;
}

}  // namespace ysmar

#pragma once

// What a journey through the overworld checks on the way: the icon of a point on the map
// view, the cells of an area, and the game in play as a player sees it after a load.

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/LocationInfo.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::test {

inline std::vector<std::int32_t> areaCells(const world::Area& area) {
    std::vector<std::int32_t> out;
    for (int y = 0; y < area.getTileHeight(); ++y) {
        for (int x = 0; x < area.getTileWidth(); ++x) {
            out.push_back(area.getTile(x, y));
        }
    }
    return out;
}

// The icon of a point on the map view; null when it has none.
inline std::shared_ptr<map::PointRenderer> iconOf(const map::MapRenderer& view,
                                                  const std::shared_ptr<map::MapPoint>& point) {
    for (const auto& child : view.children()) {
        auto icon = std::dynamic_pointer_cast<map::PointRenderer>(child);
        if (icon && icon->point == point) {
            return icon;
        }
    }
    return nullptr;
}

// The party walking the area on screen; null off an area.
inline std::shared_ptr<world::Followers> walkerOnScreen() {
    auto view = Main::getArea();
    return view ? std::static_pointer_cast<world::Followers>(view->object->getChildAt(0)) : nullptr;
}

// The cell of the party's leader; (-1, -1) off an area.
inline std::pair<int, int> leaderCell() {
    std::pair<int, int> cell{-1, -1};
    if (auto w = walkerOnScreen()) {
        w->leaderCell(cell.first, cell.second);
    }
    return cell;
}

// The information window a click on an icon opened: the window on top; null when another is.
inline std::shared_ptr<ui::LocationInfo> infoOnTop() {
    return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::LocationInfo>(Main::menus.back());
}

// The information window's "Travel": its first button.
inline std::shared_ptr<ui::Button> travelButton(const ui::LocationInfo& info) {
    for (const auto& child : info.children()) {
        if (auto b = std::dynamic_pointer_cast<ui::Button>(child)) {
            return b;
        }
    }
    return nullptr;
}

// Plays the fight on screen out, one step() a frame, and waits for its screen to go,
// dismissing with dismiss() each window met on the way; the fight's result, or -1 with no
// fight on screen.
template <class Step, class Dismiss>
int fightOut(Step step, Dismiss dismiss) {
    auto screen = BattleRenderer::current();
    if (!screen) {
        return -1;
    }
    auto battle = screen->battle;
    for (int i = 0; i < 20000 && battle->result == Battle::IN_PROGRESS; ++i) {
        step();
    }
    for (int i = 0; i < 2000 && battle->result != Battle::IN_PROGRESS && BattleRenderer::current() == screen; ++i) {
        if (!Main::menus.empty()) {
            dismiss();
        }
        step();
    }
    return battle->result;
}

// What must come back from a saved game: the god, the party, the gold, the story and the
// cells of a visited area.
struct Played {
    std::string god;
    std::vector<int> team;
    int gold = 0;
    int story = 0;
    std::vector<std::int32_t> area;
    bool operator==(const Played&) const = default;
};

inline Played inPlay(const std::shared_ptr<world::Area>& area) {
    Played p;
    p.god = Main::player ? Main::player->name : "";
    for (const auto& f : Main::player_team) {
        p.team.push_back(f->type->id);
    }
    p.gold = Main::gold;
    p.story = map::MapPoint::getProgress();
    if (area) {
        p.area = areaCells(*area);
    }
    return p;
}

inline void PrintTo(const Played& p, std::ostream* os) {
    *os << p.god << ", " << p.team.size() << " followers, " << p.gold << " gold, story " << p.story << ", "
        << p.area.size() << " area cells";
}

}  // namespace ysmar::test

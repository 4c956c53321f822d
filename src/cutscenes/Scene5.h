#pragma once

#include "cutscenes/RivalConfrontation.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// The Mainland Road: both newly promoted, the rival blocks the way into the mainland
// (story stage 4); the player's last word comes over the map.
class Scene5 : public RivalConfrontation<Scene5> {
public:
    static constexpr int BACKDROP = 10;
    static constexpr int ALIGN = 2;
    static constexpr int STAGE = 4;
    static constexpr const char* PART1 = "RPRP";
    static constexpr const char* PART2 = "PRPR";
    static const std::array<std::string, 9> dialog;

    explicit Scene5(bool part2 = false) : RivalConfrontation(part2) {}

    static void fight(map::MapConfrontation::Next next) {
        map::MapConfrontation::mainland_road_fight(std::move(next));
    }
    static void afterEnd() { Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), dialog[8], {}, ALIGN)); }
};

}  // namespace ysmar::cutscenes

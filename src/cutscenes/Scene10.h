#pragma once

#include "cutscenes/RivalConfrontation.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// The forced cooperation in the murder investigation, which the rival settles with a fight
// first (story stage 6).
class Scene10 : public RivalConfrontation<Scene10> {
public:
    static constexpr int BACKDROP = 10;
    static constexpr int ALIGN = 2;
    static constexpr int STAGE = 6;
    static constexpr const char* PART1 = "PRPRPRPR";
    static constexpr const char* PART2 = "RP";
    static const std::array<std::string, 10> dialog;

    explicit Scene10(bool part2 = false) : RivalConfrontation(part2) {}

    static void fight(map::MapConfrontation::Next next) { map::MapConfrontation::cooperation_fight(std::move(next)); }
};

}  // namespace ysmar::cutscenes

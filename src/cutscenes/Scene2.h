#pragma once

#include "cutscenes/RivalConfrontation.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// Amber Isle: the end of the race for four followers; the winner of the fight keeps the
// island (story stage 1).
class Scene2 : public RivalConfrontation<Scene2> {
public:
    static constexpr int BACKDROP = 7;
    static constexpr int ALIGN = 1;
    static constexpr int STAGE = 1;
    static constexpr const char* PART1 = "RPRPR";
    static constexpr const char* PART2 = "PRPRP";
    static const std::array<std::string, 10> dialog;

    explicit Scene2(bool part2 = false) : RivalConfrontation(part2) {}

    static void fight(map::MapConfrontation::Next next) { map::MapConfrontation::amber_isle_fight(std::move(next)); }
    // The end of part two.
    static Handler backToGame() { return endScene(); }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/RivalConfrontation.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// At Aia's door: both have found the murderer, and a fight decides who goes in first
// (story stage 10).
class Scene14 : public RivalConfrontation<Scene14> {
public:
    static constexpr int BACKDROP = 13;
    static constexpr int ALIGN = 2;
    static constexpr int STAGE = 10;
    static constexpr const char* PART1 = "RPRPRP";
    static constexpr const char* PART2 = "PR";
    static const std::array<std::string, 8> dialog;

    explicit Scene14(bool part2 = false) : RivalConfrontation(part2) {}

    static void fight(map::MapConfrontation::Next next) { map::MapConfrontation::case_closed_fight(std::move(next)); }
};

}  // namespace ysmar::cutscenes

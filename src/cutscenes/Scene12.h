/*
 * Declares the Ice Lord encounter, which provides only its data to the Encounter base.
 */
#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The Ice Lord in his den in the ice region.
class Scene12 : public Encounter {
public:
    static const std::array<std::string, 6> dialog;
    static const Setup SETUP;

    explicit Scene12(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
    static std::shared_ptr<Scene12> create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);

    const Setup& setup() const override { return SETUP; }
    // Each call copies the six lines into a new vector.
    std::vector<std::string> lines() const override { return {dialog.begin(), dialog.end()}; }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The keeper of the sacred ice cream, met in a cave of the ice region.
class Scene8 : public Encounter {
public:
    static const std::array<std::string, 5> dialog;
    static const Setup SETUP;

    explicit Scene8(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
    static std::shared_ptr<Scene8> create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);

    const Setup& setup() const override { return SETUP; }
    std::vector<std::string> lines() const override { return {dialog.begin(), dialog.end()}; }
};

}  // namespace ysmar::cutscenes

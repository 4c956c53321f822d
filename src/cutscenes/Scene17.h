#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The exiled goddess at the end of Godmount's dark cave; her defeat moves the story on.
class Scene17 : public Encounter {
public:
    static const std::array<std::string, 5> dialog;
    static const Setup SETUP;

    explicit Scene17(std::shared_ptr<world::Area> area);
    static std::shared_ptr<Scene17> create(std::shared_ptr<world::Area> area);

    const Setup& setup() const override { return SETUP; }
    std::vector<std::string> lines() const override { return {dialog.begin(), dialog.end()}; }

protected:
    std::function<void()> continuation() override { return &Encounter::storyStep; }
};

}  // namespace ysmar::cutscenes

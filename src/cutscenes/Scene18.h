#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The bogral in the heart of Smoldermount; its defeat moves the story on.
class Scene18 : public Encounter {
public:
    static const std::array<std::string, 5> dialog;
    static const Setup SETUP;

    explicit Scene18(std::shared_ptr<world::Area> area);
    static std::shared_ptr<Scene18> create(std::shared_ptr<world::Area> area);

    const Setup& setup() const override { return SETUP; }
    std::vector<std::string> lines() const override { return {dialog.begin(), dialog.end()}; }

protected:
    std::function<void()> continuation() override { return &Encounter::storyStep; }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The merfolk's water master on a beach; the player may stay and fight or leave.
class Scene11 : public Encounter {
public:
    static const std::array<std::string, 6> dialog;
    static const Setup SETUP;

    explicit Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
    static std::shared_ptr<Scene11> create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);

    const Setup& setup() const override { return SETUP; }
    std::vector<std::string> lines() const override { return {dialog.begin(), dialog.end()}; }

    // The master's question once the last line has slid out: "Stay & Fight" or "Leave".
    virtual bool showChoice(ui::DialogBox& box);
    // -1 (closed without a choice) counts as "Leave": back to the area, the encounter gone.
    virtual void handleChoice(int index);

protected:
    ui::DialogBox::Handler lastHandler() override;
};

}  // namespace ysmar::cutscenes

#pragma once

#include <memory>

#include "cutscenes/Encounter.h"

namespace ysmar::cutscenes {

// The merfolk water master, met in a beach region.
// TODO(Scene11): the conversation and the water master's choice and the fight; until then the encounter says its
// line and the party goes back to the area, the opponent's cell kept for the real encounter.
class Scene11 : public Encounter {
public:
    Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
};

}  // namespace ysmar::cutscenes

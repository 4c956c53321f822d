#pragma once

#include <memory>

#include "cutscenes/Encounter.h"

namespace ysmar::cutscenes {

// The keeper of the sacred ice cream, met in an ice region.
// TODO(Scene8): the conversation and the fight; until then the encounter says its
// line and the party goes back to the area, the opponent's cell kept for the real encounter.
class Scene8 : public Encounter {
public:
    Scene8(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
};

}  // namespace ysmar::cutscenes

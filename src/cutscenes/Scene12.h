#pragma once

#include <memory>

#include "cutscenes/Encounter.h"

namespace ysmar::cutscenes {

// The Ice Lord, met in an ice region.
// TODO(Scene12): the conversation and the fight; until then the encounter says its
// line and the party goes back to the area, the opponent's cell kept for the real encounter.
class Scene12 : public Encounter {
public:
    Scene12(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
};

}  // namespace ysmar::cutscenes

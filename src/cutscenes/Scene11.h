#pragma once

#include <memory>

#include "cutscenes/Scene.h"

namespace ysmar::world {
class Area;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// The encounter with the merfolk water master, opened from a beach's encounter cell and
// shown as a view of its own.
// TODO(Scene11): the backdrop, the conversation, the water master's choice and the fight;
// for now the scene only keeps the area and the party walker it was opened with.
class Scene11 : public Scene {
public:
    std::shared_ptr<world::Area> area;
    std::shared_ptr<world::Followers> followers;

    Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Scene.h"

namespace ysmar::cutscenes {

// The confrontation with the Lower Goddess of Verlowe Island at her stand.
// TODO(Scene3): the scene itself; today only its state, which the story's field 0 writes and a
// saved game replays.
class Scene3 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;
};

}  // namespace ysmar::cutscenes

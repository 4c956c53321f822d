#pragma once

#include "cutscenes/Scene.h"

namespace ysmar::cutscenes {

// The demand for admittance at the gate of Ansitan and the fight with Vysara.
// TODO(Scene7): the scene itself; today only its state, which the story's field 3 writes and a
// saved game replays.
class Scene7 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;
};

}  // namespace ysmar::cutscenes

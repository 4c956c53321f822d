#pragma once

#include "cutscenes/Scene.h"

namespace ysmar::cutscenes {

// The confrontation with the Lower God of Tephron Island at his pass.
// TODO(Scene4): the scene itself; today only its state, which the story's field 1 writes and a
// saved game replays.
class Scene4 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;
};

}  // namespace ysmar::cutscenes

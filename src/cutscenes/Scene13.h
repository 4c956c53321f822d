#pragma once

#include "cutscenes/Scene.h"

namespace ysmar::cutscenes {

// Nimiah's abode: the accusation and the evidence brought to her, one piece at a time.
// TODO(Scene13): the scene itself; today only its state, which the story's field 4 writes and a
// saved game replays.
class Scene13 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;
};

}  // namespace ysmar::cutscenes

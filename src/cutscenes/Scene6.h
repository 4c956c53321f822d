#pragma once

#include "cutscenes/Scene.h"

namespace ysmar::cutscenes {

// The meeting with Ell in Keirwood Dell and his magic duel.
// TODO(Scene6): the scene itself; today only its state, which the story's field 2 writes and a
// saved game replays.
class Scene6 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;
};

}  // namespace ysmar::cutscenes

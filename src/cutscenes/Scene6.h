#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The meeting with Ell in Keirwood Dell and his magic duel.
// TODO(Scene6): the scene itself (the backdrop, the music, Ell's talk and choices); today its state,
// which the story's field 2 writes and a saved game replays, and a script that goes straight to its fight and
// back to the map.
class Scene6 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;

protected:
    void startScene() override {
        map::MapConfrontation::ell_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

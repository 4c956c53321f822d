#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The demand for admittance at the gate of Ansitan and the fight with Vysara.
// TODO(Scene7): the scene itself (the backdrop, the music, Vysara's talk and choices); today its state,
// which the story's field 3 writes and a saved game replays, and a script that goes straight to its fight and
// back to the map.
class Scene7 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;

protected:
    void startScene() override {
        map::MapConfrontation::vysara_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

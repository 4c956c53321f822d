#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The confrontation with the Lower Goddess of Verlowe Island at her stand.
// TODO(Scene3): the scene itself (the backdrop, the music, Lindi's talk and choices); today its state,
// which the story's field 0 writes and a saved game replays, and a script that goes straight to its fight and
// back to the map.
class Scene3 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;

protected:
    void startScene() override {
        map::MapConfrontation::lindi_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

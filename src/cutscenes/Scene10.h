#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The cooperation with the rival.
// TODO(Scene10): the backdrop, the music, the talk with the rival, and the story's step to stage 6 once it is
// won; until then the scene goes straight to its fight and back to the map.
class Scene10 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::cooperation_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The Amber Isle confrontation with the rival.
// TODO(Scene2): the backdrop, the music, the talk with the rival before and after the fight, and the story's
// step to stage 1 once it is won; until then the scene goes straight to its fight and back to the map.
class Scene2 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::amber_isle_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The rival on the mainland road.
// TODO(Scene5): the backdrop, the music, the talk with the rival, and the story's step to stage 4 once it is
// won; until then the scene goes straight to its fight and back to the map.
class Scene5 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::mainland_road_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

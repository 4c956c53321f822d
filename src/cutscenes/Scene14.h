#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// Case closed: the rival once more.
// TODO(Scene14): the backdrop, the music, the talk with the rival, and the story's step to stage 10 once it
// is won; until then the scene goes straight to its fight and back to the map.
class Scene14 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::case_closed_fight([] { Main::instance->leaveArea(); });
    }
};

}  // namespace ysmar::cutscenes

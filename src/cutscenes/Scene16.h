#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The aftermath.
// TODO(Scene16): the backdrop, the music, the talk and the story's step to stage 12; until then
// the scene returns to the map at once.
class Scene16 : public Scene {
protected:
    void startScene() override {
        // Back to the map at once.
        Main::instance->leaveArea();
    }
};

}  // namespace ysmar::cutscenes

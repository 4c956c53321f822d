#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The aftermath.
// TODO(Scene16): the backdrop, the music and the talk; until then the scene goes on to stage 12 and back to
// the map at once.
class Scene16 : public Scene {
protected:
    void startScene() override {
        map::MapPoint::addProgress(12);
        Main::instance->leaveArea();
    }
};

}  // namespace ysmar::cutscenes

#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The cooperation with the rival.
// TODO(Scene10): the backdrop, the music and the talk with the rival; until then the scene goes straight
// to its fight and, once it is won, on to stage 6 and back to the map.
class Scene10 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::cooperation_fight([] {
            map::MapPoint::addProgress(6);
            Main::instance->leaveArea();
        });
    }
};

}  // namespace ysmar::cutscenes

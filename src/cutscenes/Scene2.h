#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The Amber Isle confrontation with the rival.
// TODO(Scene2): the backdrop, the music and the talk with the rival before and after the fight; until
// then the scene goes straight to its fight and, once it is won, on to stage 1 and back to the map.
class Scene2 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::amber_isle_fight([] {
            map::MapPoint::addProgress(1);
            Main::instance->leaveArea();
        });
    }
};

}  // namespace ysmar::cutscenes

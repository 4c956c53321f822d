#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The rival on the mainland road.
// TODO(Scene5): the backdrop, the music and the talk with the rival; until then the scene goes straight to
// its fight and, once it is won, on to stage 4 and back to the map.
class Scene5 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::mainland_road_fight([] {
            map::MapPoint::addProgress(4);
            Main::instance->leaveArea();
        });
    }
};

}  // namespace ysmar::cutscenes

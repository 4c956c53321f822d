#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// Case closed: the rival once more.
// TODO(Scene14): the backdrop, the music and the talk with the rival; until then the scene goes straight
// to its fight and, once it is won, on to stage 10 and back to the map.
class Scene14 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::case_closed_fight([] {
            map::MapPoint::addProgress(10);
            Main::instance->leaveArea();
        });
    }
};

}  // namespace ysmar::cutscenes

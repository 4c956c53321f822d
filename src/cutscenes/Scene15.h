#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The confrontation with Aia in the lost woods.
// TODO(Scene15): the backdrop, the music, the talk with Aia and the finale; until then the scene goes straight
// to its fight and, once it is won, on to stage 11 and back to the map.
class Scene15 : public Scene {
public:
    explicit Scene15(bool part2 = false) : part2_(part2) {}

protected:
    void startScene() override {
        map::MapConfrontation::aia_fight([] {
            map::MapPoint::addProgress(11);
            Main::instance->leaveArea();
        });
    }

private:
    bool part2_;
};

}  // namespace ysmar::cutscenes

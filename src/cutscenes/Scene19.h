#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// The tournament of the upper gods.
// TODO(Scene19): the backdrop, the music, the tournament's talk between the fights with Boudri and with the
// rival; until then the scene goes straight to its two fights and back to the map.
class Scene19 : public Scene {
protected:
    void startScene() override {
        map::MapConfrontation::boudri_fight(
            [] { map::MapConfrontation::rival_fight([] { Main::instance->leaveArea(); }); });
    }
};

}  // namespace ysmar::cutscenes

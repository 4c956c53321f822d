#pragma once

#include <memory>

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::world {
class Area;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// Nimiah's abode: the accusation and the evidence brought to her, one piece at a time. Two of
// its fights are met in other areas: the lich of a tomb and the celestial figure of a sky
// area, each standing on the cell (x, y) the party bumped.
// TODO(Scene13): the scene itself (the backdrop, the music, Nimiah's talk and the story's steps to stages 8
// and 9) and the dialogue chains of the two fights; today its state, which the story's field 4 writes and a
// saved game replays, a script that returns to the map at once, and fights whose foes say one line.
class Scene13 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;

    static void fightLich(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                          int x, int y);
    static void fightCelestial(const std::shared_ptr<world::Area>& area,
                               const std::shared_ptr<world::Followers>& followers, int x, int y);

protected:
    void startScene() override { Main::instance->leaveArea(); }
};

}  // namespace ysmar::cutscenes

#pragma once

#include <memory>

#include "cutscenes/Scene.h"

namespace ysmar::world {
class Area;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// The investigation of Nimiah. Two of its fights are met in other areas: the lich of a tomb
// and the celestial figure of a sky area, each standing on the cell (x, y) the party bumped.
// TODO(Scene13): the scene itself, and the dialogue chains that these two open through
// Main::openMenuLater and that lead to the story battles; for now meeting them does nothing.
class Scene13 : public Scene {
public:
    static void fightLich(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                          int x, int y);
    static void fightCelestial(const std::shared_ptr<world::Area>& area,
                               const std::shared_ptr<world::Followers>& followers, int x, int y);
};

}  // namespace ysmar::cutscenes

#include "cutscenes/Scene13.h"

namespace ysmar::cutscenes {

void Scene13::fightLich(const std::shared_ptr<world::Area>& /*area*/,
                        const std::shared_ptr<world::Followers>& /*followers*/, int /*x*/, int /*y*/) {
    // TODO(Scene13): the lich's dialogue chain and its fight.
}

void Scene13::fightCelestial(const std::shared_ptr<world::Area>& /*area*/,
                             const std::shared_ptr<world::Followers>& /*followers*/, int /*x*/, int /*y*/) {
    // TODO(Scene13): the celestial figure's dialogue chain and its fight.
}

}  // namespace ysmar::cutscenes

#include "cutscenes/Scene11.h"

#include <utility>

namespace ysmar::cutscenes {

Scene11::Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers)
    : Encounter(std::move(area), std::move(followers), 1, 22,
                "Outsiders are not taught the water wisdom. Leave us in peace for now.") {}

}  // namespace ysmar::cutscenes

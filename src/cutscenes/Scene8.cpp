#include "cutscenes/Scene8.h"

#include <utility>

namespace ysmar::cutscenes {

Scene8::Scene8(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers)
    : Encounter(std::move(area), std::move(followers), 7, 21,
                "None shall taste the sacred ice cream! Begone, and do not come back before you are ready.") {}

}  // namespace ysmar::cutscenes

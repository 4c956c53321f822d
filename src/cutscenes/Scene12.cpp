#include "cutscenes/Scene12.h"

#include <utility>

namespace ysmar::cutscenes {

Scene12::Scene12(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers)
    : Encounter(std::move(area), std::move(followers), 7, 23,
                "Another god in my den? Not today. Come back when you are worth my hunger.") {}

}  // namespace ysmar::cutscenes

#include "cutscenes/Scene11.h"

#include <utility>

namespace ysmar::cutscenes {

Scene11::Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers)
    : area(std::move(area)), followers(std::move(followers)) {}

}  // namespace ysmar::cutscenes

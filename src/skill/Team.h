#pragma once

#include <memory>
#include <vector>

namespace ysmar {

class Battle;
class Follower;
class Ysmar;

namespace skill {

// A side of a battle as the effects and scores of skills and spells see it: its creatures in
// order, the front one first.
using FollowerPtr = std::shared_ptr<Follower>;
using Team = std::vector<FollowerPtr>;

}  // namespace skill
}  // namespace ysmar

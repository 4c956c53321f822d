/*
 * Applies one tick of a damage-over-time effect, counting the tick down even when the follower has
 * already fallen.
 */
#include "model/DamageOverTime.h"

#include "model/Follower.h"

namespace ysmar {

bool DamageOverTime::next(Follower& follower) {
    ct -= 1;
    if (follower.hp > 0) {
        follower.hp = Follower::round(follower.hp - dmg);
        if (follower.hp < 0) {
            follower.hp = 0;
        }
    }
    return ct > 0;
}

}  // namespace ysmar

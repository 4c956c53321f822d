/*
 * Fuzzes the full follower record through readFull then writeFull; each follower read is owned by
 * the god from fuzzOwner.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Follower.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(battle_snapshot) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite =
            [](platform::ByteArray& in, platform::ByteArray& out) {
                Follower::readFull(in, fuzz::fuzzOwner())->writeFull(out);
            },
        .seeds =
            [] {
                const auto& god = fuzz::fuzzOwner();
                Follower fresh(god, FollowerType::list[test::ANGEL], 3);
                Follower hurt(god, FollowerType::list[test::KNIGHT], 10, 23, 22);
                // The hurt seed changes its species after construction and sets fractional hp and
                // skl, a stun, a convert value and two damage-over-time entries, so these fields
                // carry hand-set values in the corpus.
                hurt.setType(FollowerType::list[test::IMP]);
                hurt.set_hp(7.3);
                hurt.set_skl(12.125);
                hurt.stunned = 2;
                hurt.convert = 0.375;
                hurt.addDamageOverTime(DamageOverTime(3, 1.25));
                hurt.addDamageOverTime(DamageOverTime(1, 0.5));
                return fuzz::Seeds{fuzz::written([&](auto& b) { fresh.writeFull(b); }),
                                   fuzz::written([&](auto& b) { hurt.writeFull(b); })};
            },
    };
}

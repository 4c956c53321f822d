/*
 * Fuzzes the plain follower record through read then write, owned by the god from fuzzOwner;
 * readFull and writeFull are fuzzed in battle_snapshot.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Follower.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(follower) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { Follower::read(in, fuzz::fuzzOwner())->write(out); },
        .seeds =
            [] {
                const auto& god = fuzz::fuzzOwner();
                // Three seeds: species 5 left as built, a knight with a name and raised max hp,
                // and an imp with skills_enabled set to 5.
                Follower plain(god, FollowerType::list[5], 5);
                Follower armed(god, FollowerType::list[test::KNIGHT], 12, 23, 22);
                armed.name = "Named";
                armed.increaseMaxHP(3);
                Follower opposite(god, FollowerType::list[test::IMP], 30);
                opposite.skills_enabled = 5;
                return fuzz::Seeds{fuzz::written([&](auto& b) { plain.write(b); }),
                                   fuzz::written([&](auto& b) { armed.write(b); }),
                                   fuzz::written([&](auto& b) { opposite.write(b); })};
            },
    };
}

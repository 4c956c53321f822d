#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/FollowerType.h"

using namespace ysmar;

// A species designed by the player: the species record, its appearance, the balance check.
THALORIC_FUZZ_TARGET(custom_species) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite =
            [](platform::ByteArray& in, platform::ByteArray& out) {
                FollowerType::read(in, FollowerType::TOTAL)->write(out);
            },
        .seeds =
            [] {
                // Balanced designs: the difficulty the balance formula gives, kept in 2 .. 7.
                fuzz::Seeds seeds;
                for (int hp : {8, 12, 20, 28, 40}) {
                    FollowerType mine = *FollowerType::list[test::KNIGHT];
                    mine.id = FollowerType::TOTAL;
                    mine.name = "Mine";
                    mine.image = std::make_shared<CustomFollower>(0x421, 0x41);
                    mine.hp = hp;
                    mine.difficulty = mine.computeDifficulty();
                    mine.rareness = 4 * mine.difficulty;
                    if (mine.isBalanced()) {
                        seeds.push_back(fuzz::written([&](auto& b) { mine.write(b); }));
                    }
                }
                return seeds;
            },
    };
}

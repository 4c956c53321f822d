/*
 * Fuzzes one species record, read with FollowerType::TOTAL as its second argument and written
 * back, seeded by designed species.
 */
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
                fuzz::Seeds seeds;
                // designedSpecies derives the difficulty from hp, and only designs that pass
                // isBalanced become seeds, so this yields from none to five seeds.
                for (int hp : {8, 12, 20, 28, 40}) {
                    const auto mine = fuzz::designedSpecies(FollowerType::TOTAL, hp);
                    if (mine.isBalanced()) {
                        seeds.push_back(fuzz::written([&](auto& b) { mine.write(b); }));
                    }
                }
                return seeds;
            },
    };
}

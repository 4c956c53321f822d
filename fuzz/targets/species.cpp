/*
 * Fuzzes the follower-type reader. With the model tables installed, each input is read as a
 * FollowerType and written back. Seeds come from writing three entries of FollowerType::list.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/FollowerType.h"

using namespace ysmar;

// A built-in species of "data/followers".
THALORIC_FUZZ_TARGET(species) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { FollowerType::read(in, 5)->write(out); },
        .seeds =
            [] {
                fuzz::Seeds seeds;
                // Each seed is exactly the bytes a built-in type writes, so the fuzzer starts from
                // inputs the reader accepts.
                for (int id : {test::KNIGHT, test::IMP, test::WYRM}) {
                    seeds.push_back(fuzz::written([&](auto& b) { FollowerType::list[id]->write(b); }));
                }
                return seeds;
            },
    };
}

/*
 * Fuzzes the appearance record through CustomFollower::read and write, seeded by a default-built
 * appearance and one built from two given values.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/CustomFollower.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(appearance) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { CustomFollower::read(in)->write(out); },
        .seeds =
            [] {
                return fuzz::Seeds{fuzz::written([](auto& b) { CustomFollower().write(b); }),
                                   fuzz::written([](auto& b) { CustomFollower(0x421, 0x41).write(b); })};
            },
    };
}

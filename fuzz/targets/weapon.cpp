/*
 * Fuzzes the equipment reader. Each input is read as an Equipment and written back out. It is
 * seeded with the written forms of entries 0 and 22 of Equipment::list.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Equipment.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(weapon) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { Equipment::read(in, 22)->write(out); },
        .seeds =
            [] {
                // The two seeds are the first table entry and the entry at the same index passed
                // to read above.
                return fuzz::Seeds{fuzz::written([](auto& b) { Equipment::list[0]->write(b); }),
                                   fuzz::written([](auto& b) { Equipment::list[22]->write(b); })};
            },
    };
}

/*
 * Fuzzes the item record through Item::read, with 0 as its second argument, then write.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Item.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(item) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in, platform::ByteArray& out) { Item::read(in, 0)->write(out); },
        .seeds =
            [] {
                // One seed with its name, description, target and cost set by hand.
                Item apple;
                apple.name = "Apple";
                apple.desc = "Heals a little.";
                apple.target = 1;
                apple.cost = 25;
                return fuzz::Seeds{fuzz::written([&](auto& b) { apple.write(b); })};
            },
    };
}

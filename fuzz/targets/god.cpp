/*
 * Fuzzes the god record through Ysmar::read and write, which take no owner.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Ysmar.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(god) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in, platform::ByteArray& out) { Ysmar::read(in)->write(out); },
        .seeds =
            [] {
                Ysmar young(FollowerType::NEUTRAL, 0);
                // The old seed also sets a name, a gender, five spell levels and a three-entry
                // hotbar, next to the young one left as built.
                Ysmar old(FollowerType::GOOD, 30);
                old.name = "Vey";
                old.gender = Ysmar::FEMALE;
                old.spell_lvls = {1, 2, 0, 3, 1};
                old.hotbar = {1, 3, 0};
                return fuzz::Seeds{fuzz::written([&](auto& b) { young.write(b); }),
                                   fuzz::written([&](auto& b) { old.write(b); })};
            },
    };
}

#include "FuzzTarget.h"
#include "ModelTables.h"
#include "skill/Spell.h"

using namespace ysmar;

// A spell read as the fifth record of the table: its parent chain runs through the first four.
THALORIC_FUZZ_TARGET(spell) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { skill::Spell::read(in, 4)->write(out); },
        .seeds =
            [] {
                fuzz::Seeds seeds;
                for (int id : {1, 3, 4}) {
                    seeds.push_back(fuzz::written([&](auto& b) { skill::Spell::list[id]->write(b); }));
                }
                return seeds;
            },
    };
}

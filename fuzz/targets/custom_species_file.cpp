#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

using namespace ysmar;

// The custom species file: every whole record up to a damaged tail, written back as the game
// writes the file.
THALORIC_FUZZ_TARGET(custom_species_file) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite =
            [](platform::ByteArray& in, platform::ByteArray& out) {
                for (const auto& t : Main::readAddTypes(in)) {
                    t->write(out);
                }
            },
        .seeds =
            [] {
                auto mine = fuzz::balancedDesign(FollowerType::TOTAL);
                return fuzz::Seeds{fuzz::written([&](auto& b) {
                    for (int i = 0; i < 3; ++i) {
                        mine.id = FollowerType::TOTAL + i;
                        mine.write(b);
                    }
                })};
            },
    };
}

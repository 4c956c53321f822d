// The area picture tool: one generated area, drawn whole by the game's chunk renderer.
//
//   thaloric-areas --terrain N [--template K] [--seed S] [--out FILE] [--scale P]
//                  [--flat] [--content DIR]
//
//   --terrain   the region by terrain number (0 Field, 1 Cave, 2 Dungeon, 3 Beach, 4 Woods,
//               5 Bog, 6 Tomb, 7 Ice, 8 Volcano, 9 Sky, 10 crystal Cave)
//   --template  the content template id, 0 to 42 (default 0)
//   --seed      the random seed (default 1)
//   --out       the PNG written (default area-<terrain>-<template>-<seed>.png)
//   --scale     pixels a cell: 1, 2, 4, 8, 16 or 32 (default 4; the game draws 32)
//   --flat      flat swatches instead of the game's pictures: a colour a tile, small pictures
//               that depend on the tables and the generators only
//   --content   the built content folder (default THALORIC_CONTENT_DIR, else the build
//               folder this program lies in)
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "areas/AreaContent.h"
#include "areas/AreaPicture.h"
#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "world/Area.h"

namespace {

using namespace ysmar;

int usage() {
    std::cerr << "usage: thaloric-areas --terrain N [--template K] [--seed S] [--out FILE] [--scale P] [--flat]"
                 " [--content DIR]\n";
    return 2;
}

std::filesystem::path defaultContent() {
    if (const char* dir = std::getenv("THALORIC_CONTENT_DIR"); dir != nullptr && *dir != 0) {
        return dir;
    }
    return platform::Files::programDirectory().parent_path().parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    bool flat = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--flat") {
            flat = true;
        } else if ((arg == "--terrain" || arg == "--template" || arg == "--seed" || arg == "--out" ||
                    arg == "--scale" || arg == "--content") &&
                   i + 1 < argc) {
            options[arg] = argv[++i];
        } else {
            return usage();
        }
    }
    if (options.count("--terrain") == 0) {
        return usage();
    }
    try {
        const int terrain = std::stoi(options["--terrain"]);
        const int templateId = options.count("--template") ? std::stoi(options["--template"]) : 0;
        const unsigned long long seed = options.count("--seed") ? std::stoull(options["--seed"]) : 1;
        const int scale = options.count("--scale") ? std::stoi(options["--scale"]) : 4;
        if (!areas::AreaPicture::validScale(scale)) {
            std::cerr << "thaloric-areas: the scale must be 1, 2, 4, 8, 16 or 32 pixels a cell\n";
            return 2;
        }
        const std::filesystem::path content =
            options.count("--content") ? std::filesystem::path(options["--content"]) : defaultContent();
        const std::filesystem::path out =
            options.count("--out") ? std::filesystem::path(options["--out"])
                                   : std::filesystem::path("area-" + std::to_string(terrain) + "-" +
                                                           std::to_string(templateId) + "-" + std::to_string(seed) +
                                                           ".png");
        const auto problems = areas::AreaContent::load(content);
        if (!problems.empty()) {
            std::cerr << "thaloric-areas: the content in " << content.string() << " cannot be read:\n";
            for (const auto& p : problems) {
                std::cerr << "  " << p << "\n";
            }
            return 1;
        }
        auto area = areas::AreaContent::build(terrain, templateId, seed);
        if (!area) {
            std::cerr << "thaloric-areas: no region generates terrain " << terrain << "\n";
            return 1;
        }
        if (flat) {
            areas::AreaPicture::useFlatSheet();
        }
        const auto picture = areas::AreaPicture::render(*area, scale);
        if (!picture->savePng(out)) {
            std::cerr << "thaloric-areas: cannot write " << out.string() << "\n";
            return 1;
        }
        std::cout << out.string() << ": terrain " << terrain << ", template " << templateId << ", seed " << seed
                  << ", " << picture->width() << " x " << picture->height() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "thaloric-areas: " << e.what() << "\n";
        return 1;
    }
}

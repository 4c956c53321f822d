#pragma once

#include "Recipe.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sounds {

// One line of the sound list: a word the game plays, how loud, whether it loops, and where
// its sound comes from (a file of the flare-game package, an effect recipe or a song), with
// a synthesised stand-in for when the package cannot be had.
struct Entry {
    std::string name;
    bool music = false;
    double volume = 100;  // percent, written to data/volume.xml
    bool loop = false;
    std::string flare;                               // path under the package's fantasycore folder, or empty
    std::string recipe;                              // "synth:NAME" or "song:NAME": the made sound
    double start = 0, trim = 0, fade = 0, gain = 1;  // edits of a flare file (seconds, factor)
    std::string where;
    std::string text;
};

struct Catalogue {
    std::vector<Entry> entries;
    std::map<std::string, Block> effects;
    std::map<std::string, Block> songs;

    // Reads the list and both recipe files and checks that they agree.
    static Catalogue load(const std::filesystem::path& list, const std::filesystem::path& effects,
                          const std::filesystem::path& songs);
    const Block& recipeOf(const Entry& e) const;
};

}  // namespace sounds

#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Image.h"

namespace ysmar::art {

// The folders of fetched art (see fetch-sources.sh) and what was taken from them. Every
// picture request names a source; when the source is missing, or the file is refused
// (unknown licence upstream), the caller gets an empty image and draws a placeholder.
class Sources {
public:
    // cache: the folder fetch-sources.sh filled; empty path = use no outside art at all.
    explicit Sources(const std::filesystem::path& cache);

    bool hasRltiles() const { return !rltiles_.empty(); }
    bool hasPortraits() const { return !portraits_.empty(); }

    // A tile of the crawl rltiles by its path below rltiles/ without ".png"
    // ("mon/animals/wolf"). Refused names and missing files give an empty image.
    Image rltile(const std::string& name);
    // Tiles drawn one over the other, bottom first, their names joined by '+'
    // ("item/potion/ruby+item/potion/i-heal-wounds": a flask with its mark); an upper tile
    // may be shifted by whole pixels ("item/weapon/ranged/stone@-6,4"). Empty when the
    // bottom tile cannot be had; an upper tile that cannot be had is left out.
    Image stacked(const std::string& names);
    // A portrait of flare-game by file name without ".png" ("male05").
    Image portrait(const std::string& name);

    static bool refused(const std::string& basename);

    // What was used, for the licence file.
    const std::set<std::string>& usedRltiles() const { return usedRl_; }
    const std::set<std::string>& usedPortraits() const { return usedPortraits_; }
    // Human-readable names of the sources that were not available.
    std::vector<std::string> missing() const;

private:
    std::filesystem::path rltiles_, portraits_;
    std::map<std::string, Image> cache_;
    std::set<std::string> usedRl_, usedPortraits_;
};

}  // namespace ysmar::art

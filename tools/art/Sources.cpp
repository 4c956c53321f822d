/*
 * Resolves named pictures from two optional art folders and records which files were really
 * loaded. The constructor adopts each folder only when it holds a ".done" marker, and every later
 * request goes through the folder path found there. rltile screens names against the refusal
 * rules, then memoizes each load by full name, failures included. stacked splits a '+'-joined list
 * with optional "@dx,dy" shifts and composites the rltile results onto a canvas sized by the
 * bottom tile. portrait loads without a cache, and missing and the used-sets report what a run had
 * and took.
 */
#include "Sources.h"

#include <cstdio>

namespace ysmar::art {

namespace fs = std::filesystem;

// Tiles that the rltiles upstream lists as under unknown licence, and figures named after
// other people's characters: never used, whatever a list asks for.
static const std::set<std::string> kRefused = {"active_ballistomycete",
                                               "arrow1",
                                               "arrow2",
                                               "ballistomycete",
                                               "berserk",
                                               "bush",
                                               "bush_burning",
                                               "crossbow_bolt1",
                                               "crossbow_bolt2",
                                               "dart-p",
                                               "dart1",
                                               "dart2",
                                               "demonblade",
                                               "dngn_altar_fedhas",
                                               "dngn_altar_fedhas2",
                                               "dowan",
                                               "duvessa",
                                               "flaming_corpse",
                                               "fungus",
                                               "gravestone_blank",
                                               "gravestone_ornate",
                                               "gravestone_writing1",
                                               "gravestone_writing2",
                                               "i-agility",
                                               "i-brilliance",
                                               "i-silence",
                                               "i-sleep",
                                               "stealth",
                                               "ice_cave_portal",
                                               "indicator_1",
                                               "indicator_2",
                                               "indicator_3",
                                               "indicator_4",
                                               "indicator_5",
                                               "indicator_6",
                                               "indicator_7",
                                               "indicator_8",
                                               "javelin1",
                                               "javelin2",
                                               "kenku",
                                               "khufu",
                                               "mold_small1",
                                               "mold_small2",
                                               "mold_small3",
                                               "mold_small4",
                                               "needle-p",
                                               "needle1",
                                               "needle2",
                                               "nikola",
                                               "pikel",
                                               "reaping-2",
                                               "reaping-3",
                                               "rune_snake",
                                               "sewer_portal",
                                               "silver_arrow1",
                                               "silver_arrow2",
                                               "silver_crossbow_bolt1",
                                               "silver_crossbow_bolt2",
                                               "silver_dart1",
                                               "silver_dart2",
                                               "silver_javelin1",
                                               "silver_javelin2",
                                               "silver_sling_bullet1",
                                               "silver_sling_bullet2",
                                               "slave",
                                               "slime_creature",
                                               "slime_creature2",
                                               "slime_creature3",
                                               "slime_creature4",
                                               "slime_creature5",
                                               "steel_arrow1",
                                               "steel_arrow2",
                                               "steel_crossbow_bolt1",
                                               "steel_crossbow_bolt2",
                                               "steel_dart1",
                                               "steel_dart2",
                                               "steel_javelin1",
                                               "steel_javelin2",
                                               "steel_sling_bullet1",
                                               "steel_sling_bullet2",
                                               "silver_sling_bullet_runed0",
                                               "silver_sling_bullet0",
                                               "sling_bullet_runed0",
                                               "steel_sling_bullet_runed0",
                                               "steel_sling_bullet0",
                                               "toadstool_left",
                                               "toadstool_right",
                                               "transparent_flesh1",
                                               "transparent_flesh2",
                                               "transparent_flesh3",
                                               "transparent_flesh4",
                                               "transparent_flesh5",
                                               "transparent_flesh6",
                                               "tree1",
                                               "tree1_dead",
                                               "tree2",
                                               "tree2_dead",
                                               "vine-covered_golem",
                                               "volcano_portal",
                                               "wizlab_portal0",
                                               "wizlab_portal1",
                                               "wizlab_portal2",
                                               "wizlab_portal3",
                                               "wizlab_portal4",
                                               "wizlab_portal5",
                                               "wizlab_portal6",
                                               "wizlab_portal7",
                                               "wizlab_portal8",
                                               "zombie_bat",
                                               "zombie_bee",
                                               "zombie_bug",
                                               "zombie_centaur",
                                               "zombie_dragon",
                                               "zombie_fish",
                                               "zombie_hydra1",
                                               "zombie_hydra2",
                                               "zombie_hydra3",
                                               "zombie_hydra4",
                                               "zombie_hydra5",
                                               "zombie_large",
                                               "zombie_naga",
                                               "zombie_quadruped_large",
                                               "zombie_quadruped_small",
                                               "zombie_small",
                                               "zombie_snake",
                                               "zombie_spider",
                                               "zombie_worm"};

// Exact, case-sensitive match on a bare file name with no folders, so callers must strip the path
// first ("mon/x/zombie_bat" must be passed as "zombie_bat").
bool Sources::refused(const std::string& basename) {
    return kRefused.count(basename) > 0;
}

// An empty cache path leaves both folders empty, so every rltile, stacked and portrait request
// yields an empty image and missing lists both sources.
Sources::Sources(const fs::path& cache) {
    if (cache.empty())
        return;
    // A folder without its marker counts as absent even if it already holds tiles.
    if (fs::exists(cache / "rltiles" / ".done"))
        rltiles_ = cache / "rltiles";
    if (fs::exists(cache / "portraits" / ".done"))
        portraits_ = cache / "portraits";
}

// Order matters: the folder check comes first, then refusal, then the cache, so refused names are
// never cached and their message is printed on every request.
Image Sources::rltile(const std::string& name) {
    if (rltiles_.empty())
        return {};
    // Only the last path component is checked against the refusal set: "mon/undead/zombie_bat"
    // tests "zombie_bat".
    std::string base = fs::path(name).filename().string();
    // Beyond the set, any name containing "unique/" anywhere, or starting with "player/" (rfind at
    // position 0 is a prefix test), is refused as well.
    if (refused(base) || name.find("unique/") != std::string::npos || name.rfind("player/", 0) == 0) {
        std::fprintf(stderr, "art: not using tile %s (unknown licence upstream, or a named figure)\n",
                     name.c_str());
        return {};
    }
    // The cache is keyed by the full name with folders, so equal basenames in different folders
    // are kept apart.
    auto it = cache_.find(name);
    if (it != cache_.end())
        return it->second;
    Image img;
    // The file read is the folder joined with name plus ".png", e.g. rltiles/mon/animals/wolf.png.
    if (!img.load((rltiles_ / (name + ".png")).string())) {
        std::fprintf(stderr, "art: no tile %s\n", name.c_str());
    } else {
        // Only successful loads enter the used set, so it lists exactly the tiles that reached a
        // picture.
        usedRl_.insert(name);
    }
    // Failed loads are cached as empty images too, so "no tile" is printed once per name and later
    // requests skip the disk.
    cache_[name] = img;
    return img;
}

// Trace of "a+b@-6,4": the first pass takes "a" with no shift; the second starts after the '+',
// takes "b@-6,4", reads dx=-6, dy=4 and trims the name to "b".
Image Sources::stacked(const std::string& names) {
    Image out;
    std::size_t from = 0;
    // The <= bound lets a trailing '+' produce one last empty name, which rltile turns into an
    // empty layer that is skipped.
    while (from <= names.size()) {
        std::size_t plus = names.find('+', from);
        // Without a '+' the rest of the string is taken; otherwise exactly the characters up to
        // it.
        std::string name = names.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        int dx = 0, dy = 0;
        if (const std::size_t at = name.find('@'); at != std::string::npos) {
            // Whether or not the shift parses, the '@' part is cut off below so the bare tile name
            // still resolves.
            if (std::sscanf(name.c_str() + at + 1, "%d,%d", &dx, &dy) != 2)
                std::fprintf(stderr, "art: no shift in %s; drawn unshifted\n", name.c_str());
            name.resize(at);
        }
        Image layer = rltile(name);
        // The bottom layer alone fixes the output size; if it cannot be had the whole stack is
        // empty, whatever the upper layers hold.
        if (from == 0) {
            if (layer.empty())
                return {};
            // A fresh canvas rather than the layer itself, so the bottom tile is blitted like the
            // others and its own shift applies too.
            out = Image(layer.width(), layer.height());
        }
        // An upper layer that cannot be had is skipped, leaving the layers below it visible.
        if (!layer.empty())
            out.blit(layer, dx, dy);
        if (plus == std::string::npos)
            break;
        from = plus + 1;
    }
    return out;
}

// Unlike rltile there is no refusal check and no cache: each call reads the file again and
// failures leave no trace beyond the empty result.
Image Sources::portrait(const std::string& name) {
    if (portraits_.empty())
        return {};
    Image img;
    if (img.load((portraits_ / (name + ".png")).string()))
        usedPortraits_.insert(name);
    return img;
}

// One label per absent folder, rltiles first; an empty vector means both folders were found.
std::vector<std::string> Sources::missing() const {
    std::vector<std::string> out;
    if (rltiles_.empty())
        out.push_back("crawl rltiles (Debian source package crawl)");
    if (portraits_.empty())
        out.push_back("flare-game portraits (Debian package flare-game)");
    return out;
}

}  // namespace ysmar::art

// Reads the authored data tables for the core sheet's layout and picture sources.
#include "Tables.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ysmar::art {

namespace {

using nlohmann::json;

bool load(const std::filesystem::path& file, json& out) {
    std::ifstream in(file);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    out = json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (out.is_discarded() || !out.is_array()) {
        std::fprintf(stderr, "art: cannot read %s\n", file.string().c_str());
        return false;
    }
    return true;
}

// One tile path of a crawl source: "mon/animals/wolf.png" -> "mon/animals/wolf", a shift
// after it kept ("stone.png@-6,4" -> "stone@-6,4"); empty for a path that tries to leave the
// tile folder.
std::string tilePath(std::string p) {
    const std::size_t at = p.find('@');
    std::string shift = at == std::string::npos ? "" : p.substr(at);
    p = p.substr(0, at);
    if (p.find("..") != std::string::npos || p.empty() || p[0] == '/')
        return "";
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0)
        p.resize(p.size() - 4);
    return p + shift;
}

// "crawl:mon/animals/wolf.png" -> "mon/animals/wolf"; tiles drawn one over the other are
// joined by '+' ("crawl:item/potion/ruby.png+item/potion/i-magic.png" ->
// "item/potion/ruby+item/potion/i-magic"), an upper one maybe shifted by whole pixels
// ("...+item/weapon/ranged/stone.png@-6,4"); "draw:torch" stays. Anything else (or a path that
// tries to leave the tile folder) gives an empty source.
std::string source(const json& record) {
    if (!record.contains("picture") || !record["picture"].is_string())
        return "";
    std::string p = record["picture"].get<std::string>();
    if (p.rfind("draw:", 0) == 0)
        return p;
    if (p.rfind("crawl:", 0) != 0)
        return "";
    std::string out;
    std::size_t from = 6;
    for (;;) {
        std::size_t plus = p.find('+', from);
        std::string tile =
            tilePath(p.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (tile.empty())
            return "";
        out += out.empty() ? tile : "+" + tile;
        if (plus == std::string::npos)
            return out;
        from = plus + 1;
    }
}

std::vector<std::string> pictures(const json& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(source(r));
    return out;
}

}  // namespace

Tables readTables(const std::filesystem::path& dir) {
    Tables t;
    json species, equipment, items, books, skills, spells, tiles;
    if (dir.empty() || !load(dir / "followers.jsonc", species) || !load(dir / "equipment.jsonc", equipment) ||
        !load(dir / "items.jsonc", items) || !load(dir / "books.jsonc", books) ||
        !load(dir / "skills.jsonc", skills) || !load(dir / "spells.jsonc", spells) ||
        !load(dir / "tiles.jsonc", tiles))
        return t;
    t.species = pictures(species);
    t.equipment = pictures(equipment);
    t.items = pictures(items);
    t.books = pictures(books);
    t.skills = pictures(skills);
    for (const auto& s : spells)
        if (s.contains("image") && s["image"].is_number_integer() && s["image"].get<int>() >= 99)
            t.spellPictures.push_back({s["image"].get<int>(), source(s)});
    for (const auto& r : tiles) {
        TileRecord rec;
        rec.role = r.value("role", "");
        rec.picture = source(r);
        rec.placement = r.value("placement", "NORMAL");
        rec.layer = r.value("layer", 0);
        t.tiles.push_back(rec);
    }
    CoreLayout& l = t.layout;
    l.species = int(t.species.size());
    l.equipment = int(t.equipment.size());
    l.items = int(t.items.size());
    l.books = int(t.books.size());
    l.skills = int(t.skills.size());
    // The catalogue's ranges start at the first record of each kind, as the game finds them.
    int n = int(t.tiles.size()), upperSt = n, autoSt = n, animSt = n, autoUpperSt = n;
    for (int i = n - 1; i >= 0; --i) {
        const auto& r = t.tiles[size_t(i)];
        bool autoKind = r.placement == "AUTOTILE" || r.placement == "AUTOTILE_ANIM";
        if (r.layer != 0)
            upperSt = i;
        if (autoKind)
            autoSt = i;
        if (r.placement == "AUTOTILE_ANIM")
            animSt = i;
        if (autoKind && r.layer != 0)
            autoUpperSt = i;
    }
    l.lowerTiles = upperSt;
    l.upperTiles = autoSt - upperSt;
    l.lowerAuto = animSt - autoSt;
    l.animAuto = autoUpperSt - animSt;
    l.upperAuto = n - autoUpperSt;
    t.loaded = true;
    return t;
}

}  // namespace ysmar::art

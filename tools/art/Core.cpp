// data/core.png: the core sprite sheet, 1024 pixels wide, in the cell order of CoreLayout.
// Each category's pictures come from its list in content/art (one picture source a line);
// a list shorter than its table is filled with placeholders, so the layout always follows
// the table sizes.
#include <cstdio>
#include <map>
#include <sstream>

#include "CoreLayout.h"
#include "Drawn.h"
#include "Paint.h"
#include "Tables.h"
#include "Terrain.h"

namespace ysmar::art {

std::vector<Image> customParts(Context& ctx);

namespace {

class Sheet {
public:
    explicit Sheet(const CoreLayout& l) : img_(l.kWidthCells * 32, l.heightCells() * 32) {}
    void put(int cell, const Image& pic) { img_.blit(pic, (cell % 32) * 32, (cell / 32) * 32, false); }
    void putQuarter(int cell, int q, const Image& pic) {
        img_.blit(pic, (cell % 32) * 32 + (q % 2) * 16, (cell / 32) * 32 + (q / 2) * 16, false);
    }
    Image& image() { return img_; }

private:
    Image img_;
};

// A picture from a list entry: rltiles path (or paths joined by '+', drawn bottom first) or
// draw:NAME; a placeholder when neither can be had. Creature and item pictures get a dark
// outline so they read on any ground.
Image picture(Context& ctx, const std::vector<std::string>& list, size_t i, uint32_t key) {
    static std::map<std::string, std::string> substitutes;
    if (substitutes.empty())
        for (const auto& line : readList(ctx.lists / "substitutes.txt")) {
            std::istringstream in(line);
            std::string from, to;
            in >> from >> to;
            substitutes[from] = to;
        }
    Image pic;
    if (i < list.size()) {
        const std::string& e = list[i];
        pic = e.rfind("draw:", 0) == 0 ? drawn::named(e.substr(5)) : ctx.sources.stacked(e);
        auto sub = substitutes.find(e);
        if (pic.empty() && sub != substitutes.end())
            pic = ctx.sources.rltile(sub->second);
    }
    if (pic.empty()) {
        pic = Image(32, 32);
        placeholder(pic, 1, 1, 30, 30, key + uint32_t(i));
    }
    if (pic.width() != 32 || pic.height() != 32)
        pic = drawn::fit(pic, 32);
    return pic;
}

std::vector<std::string> firstWords(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        auto sp = l.find_first_of(" \t");
        out.push_back(sp == std::string::npos ? l : l.substr(0, sp));
    }
    return out;
}

}  // namespace

bool buildCore(Context& ctx) {
    Tables tables = readTables(ctx.tables);
    if (!tables.loaded)
        std::fprintf(stderr, "art: no data tables in %s; core sheet laid out with the default sizes\n",
                     ctx.tables.string().c_str());
    const CoreLayout& L = tables.layout;
    Sheet sheet(L);

    // Cells 0-6: the 16-pixel icons, ids 8-35.
    for (int id = 8; id < 36; ++id)
        sheet.putQuarter((id - 8) / 4, (id - 8) % 4, drawn::icon(ctx, id));
    // Ids 36-47: menu pictures.
    for (int i = 0; i < L.kMiscCells; ++i)
        sheet.put(CoreLayout::cellOf(36 + i), drawn::misc(ctx, i));

    auto run = [&](int startId, int count, const std::vector<std::string>& entries, uint32_t key) {
        for (int i = 0; i < count; ++i)
            sheet.put(CoreLayout::cellOf(startId + i), picture(ctx, entries, size_t(i), key));
    };
    run(48, L.species, tables.species, 100);
    run(L.equipmentStart(), L.equipment, tables.equipment, 200);
    run(L.itemStart(), L.items, tables.items, 300);
    run(L.itemStart() + L.items, L.books, tables.books, 400);
    for (int i = 0; i < L.kExtraObjects; ++i)
        sheet.put(CoreLayout::cellOf(L.itemStart() + L.items + L.books + i), drawn::extraObject(ctx, i));
    for (int i = 0; i < L.kSkillBackgrounds; ++i)
        sheet.put(CoreLayout::cellOf(L.skillBackgroundStart() + i), drawn::skillBackground(i));
    // Skill icons, then the extra icons: the pictures of spells whose image lies past the
    // skills, and the party picture of the followers menu in the cell no spell takes.
    std::vector<std::string> icons = tables.skills;
    icons.resize(size_t(L.skills + L.kExtraIcons), "draw:followers");
    for (const auto& [cell, pic] : tables.spellPictures)
        if (cell >= L.skills && cell < L.skills + L.kExtraIcons && !pic.empty())
            icons[size_t(cell)] = pic;
    run(L.skillStart(), L.skills + L.kExtraIcons, icons, 500);
    run(L.projectileStart(), L.kProjectiles, firstWords(readList(ctx.lists / "projectiles.txt")), 600);

    auto parts = customParts(ctx);
    for (int i = 0; i < L.kCustomParts; ++i)
        sheet.put(CoreLayout::cellOf(L.customStart() + i), parts[size_t(i)]);

    // Plain tiles, then the auto-tiles: still lower ones, the animated ones with three
    // frames each, the upper ones.
    Terrain terrain(ctx);
    int plain = L.lowerTiles + L.upperTiles;
    for (int i = 0; i < plain; ++i) {
        Image t;
        if (size_t(i) < tables.tiles.size())
            t = terrain.plainTile(tables.tiles[size_t(i)], uint32_t(i));
        if (t.empty())
            t = Image(32, 32), placeholder(t, 0, 0, 32, 32, uint32_t(i));
        sheet.put(CoreLayout::cellOf(L.tileStart() + i), t);
    }
    int graphic = 0;
    auto putGraphic = [&](const Image& g) {
        int first = L.firstAutoCell() + 6 * graphic++;
        for (int c = 0; c < 6; ++c)
            sheet.put(first + c, g.crop((c % 2) * 32, (c / 2) * 32, 32, 32));
    };
    int autos = L.lowerAuto + L.animAuto + L.upperAuto;
    for (int a = 0; a < autos; ++a) {
        bool animated = a >= L.lowerAuto && a < L.lowerAuto + L.animAuto;
        size_t rec = size_t(plain + a);
        for (int frame = 0; frame < (animated ? 3 : 1); ++frame) {
            Image g;
            if (rec < tables.tiles.size())
                g = terrain.autoGraphic(tables.tiles[rec], frame, uint32_t(2000 + a));
            if (g.empty()) {
                g = Image(64, 96);
                for (int c = 0; c < 6; ++c)
                    placeholder(g, (c % 2) * 32, (c / 2) * 32, 32, 32, uint32_t(a));
            }
            putGraphic(g);
        }
    }
    return save(ctx, sheet.image(), "core.png");
}

}  // namespace ysmar::art

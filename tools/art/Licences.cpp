// The art part of Licenses.txt: every outside source the pictures were made from, its
// licence, and what was made from it.
#include <fstream>
#include <sstream>

#include "Art.h"

namespace ysmar::art {

// Always writes the header and the font section. The tile and portrait sections appear only when
// `Sources` reports any use, then the list of missing inputs follows, and finally the full GPL
// text.
std::string licenceText(const Context& ctx) {
    const Sources& s = ctx.sources;
    std::ostringstream o;
    o << "PICTURES\n========\n\n"
         "The pictures in data/*.png are built at set-up time by the game's picture tool from the\n"
         "sources below and from its own drawing (terrain transitions, backgrounds, title and scene\n"
         "screens, the map, lights, window frames and everything no source covers). Pictures drawn\n"
         "by the tool belong to the game.\n\n";

    o << "Font (data/font.png)\n"
         "  Source: the misc-fixed 6x10 bitmap font from the Debian package xfonts-base.\n"
         "  Licence: public domain (\"Public domain font. Share and enjoy.\").\n"
         "  Made from it: the letters, digits and signs of data/font.png, rasterised with FreeType,\n"
         "  thickened and shadowed. The arrow glyphs are drawn by the tool.\n\n";

    // The tile count comes right after the header, before the wrapped list of names.
    if (!s.usedRltiles().empty()) {
        o << "Creature, item, icon, effect and terrain tiles (data/core.png and the backgrounds)\n"
             "  Source: the RLTiles collection as shipped in the Debian source package crawl 0.28.0\n"
             "  (crawl_0.28.0.orig.tar.xz, folder source/rltiles).\n"
             "  Licence: the tiles are in the public domain or under CC0 1.0 (\"Public Domain|CC0:\n"
             "  most of tiles\" in the package's copyright file); the package as a whole is under the\n"
             "  GNU General Public License, version 2 or later. Tiles its upstream lists as under an\n"
             "  unknown licence, and figures named after existing characters, are not used.\n"
             "  Part of the tiles are from the public domain roguelike tileset \"RLTiles\"\n"
             "  (http://rltiles.sf.net); some have been modified.\n"
             "  Made from them: species, weapon, item, book, skill, projectile and terrain pictures,\n"
             "  some recoloured, shrunk or combined. Tiles used ("
          << s.usedRltiles().size() << "):\n";
        // Each name is packed onto lines that start with three spaces, each name preceded by a
        // space. A line is flushed when adding the next name would pass 92 characters: a line of
        // 85 characters plus a 10-character name gives 96, so the line is flushed. A name longer
        // than the limit still gets a line of its own.
        std::string line = "   ";
        for (const auto& t : s.usedRltiles()) {
            if (line.size() + t.size() + 1 > 92) {
                o << line << "\n";
                line = "   ";
            }
            line += " " + t;
        }
        o << line << "\n\n";
    }

    if (!s.usedPortraits().empty()) {
        o << "Portraits (data/ysmars.png)\n"
             "  Source: the portraits of the Flare game (\"fantasycore\" mod) as shipped in the Debian\n"
             "  package flare-game 1.14. Copyright 2012-2021 Clint Bellanger and others; the\n"
             "  fantasycore visual artists are Clint Bellanger, Justin Nichol, Blarumyrran, Jessica\n"
             "  Cox, Sarah Benalene, Scrittl and Stefan Beller (https://flarerpg.org).\n"
             "  Licence: Creative Commons Attribution-ShareAlike 3.0 or later (CC BY-SA 3.0),\n"
             "  https://creativecommons.org/licenses/by-sa/3.0/\n"
             "  Modified: cropped, scaled to 100 by 100 pixels, shifted and tinted by the god's\n"
             "  alignment, given a coloured rim of light. data/ysmars.png as a whole is therefore also\n"
             "  under CC BY-SA 3.0. Portraits used:";
        // Portrait names all go on one line, with no wrapping.
        for (const auto& p : s.usedPortraits())
            o << " " << p;
        o << "\n\n";
    }

    // `missing` is evaluated once. Each entry gets a two-space indent.
    auto missing = s.missing();
    if (!missing.empty()) {
        o << "Not available when these pictures were built (placeholders stand in):\n";
        for (const auto& m : missing)
            o << "  " << m << "\n";
        o << "\n";
    }
    // The crawl package as a whole is under the GPL; its text travels with the tiles.
    std::ifstream gpl("/usr/share/common-licenses/GPL-2");
    // Needs both at least one tile and a readable system GPL file. When the file is absent, the
    // section is left out with no error. `rdbuf` copies the whole file.
    if (!s.usedRltiles().empty() && gpl) {
        std::stringstream text;
        text << gpl.rdbuf();
        o << "The GNU General Public License, version 2 (the licence of the crawl package as a whole)\n"
             "------------------------------------------------------------------------------------\n\n"
          << text.str() << "\n";
    }

    return o.str();
}

}  // namespace ysmar::art

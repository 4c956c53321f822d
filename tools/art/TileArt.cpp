// Terrain objects drawn from scratch: the ground details, rocks, plants, furniture, ruins
// and ice pieces the tile catalogue names by role, the cliff rings and the stairs through
// them. Objects stand on a transparent ground with a dark outline, lit from the upper left.
#include <cmath>

#include "Drawn.h"
#include "Paint.h"
#include "Terrain.h"

namespace ysmar::art {

namespace {

using namespace paint;
// Outline colour for most objects. Grass draws its own green outline, and the puddles, snow piles,
// leaves, moss, cracks, flat inscriptions and snow ground get no outline at all, so their edges
// blend into the ground below.
const Rgba kInk = {24, 16, 12, 255};

// A rounded rock with a lit top-left and a shaded lower right.
void rock(Image& img, double cx, double cy, double rx, double ry, Rgba c) {
    // Three layers, each drawn over the last. First a darker base at full size, then the body
    // shifted up-left by 15% of the radii, which leaves the base showing as shade on the lower
    // right. Last, a bright spot in the upper left. With rx 10, the body's centre sits 1.5 pixels
    // left of cx.
    ellipse(img, cx, cy, rx, ry, shade(c, 0.7));
    ellipse(img, cx - rx * 0.15, cy - ry * 0.15, rx * 0.85, ry * 0.8, c);
    ellipse(img, cx - rx * 0.35, cy - ry * 0.4, rx * 0.35, ry * 0.3, shade(c, 1.25));
}

// A flat, translucent black ellipse 0.3 times as tall as it is wide. Callers draw it before the
// object so that it stays underneath.
void shadow(Image& img, double cx, double cy, double rx) {
    ellipse(img, cx, cy, rx, rx * 0.3, {0, 0, 0, 70});
}

// Unlike the objects, this is an opaque ground tile. It dithers between two snow tones by fbm
// noise sampled at a sixth of the pixel scale, then adds six white sparkles from the same seed.
// The same seed always gives the same tile, which is why "snow2" offsets it.
Image snowGround(uint32_t seed) {
    Image t(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t.set(x, y,
                  ditherMix(Rgba::hex(0xE8F0F8), Rgba::hex(0xC0D0E4), fbm(x / 6.0, y / 6.0, 5, seed, 3), x, y,
                            4));
    Rng rng(seed);
    for (int i = 0; i < 6; ++i)
        t.set(rng.below(32), rng.below(32), Rgba::hex(0xFFFFFF));
    return t;
}

// Scatters n squares of the given size at random spots, offset by margin from the top-left and
// kept that far from the right and bottom. Each square's colour is picked at random from the list,
// which must not be empty. Single pixels sometimes get a darker neighbour on the right.
void sprinkle(Image& img, int n, uint32_t seed, const std::vector<uint32_t>& colours, int size,
              int margin = 4) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        int x = margin + rng.below(img.width() - 2 * margin),
            y = margin + rng.below(img.height() - 2 * margin);
        Rgba c = Rgba::hex(colours[size_t(rng.below(int(colours.size())))]);
        img.fillRect(x, y, size, size, c);
        if (size == 1 && rng.below(2))
            img.set(x + 1, y, shade(c, 0.8));
    }
}

// k is the name after "cliff-". Each edge piece turns on one or two of the four bands: "top-left"
// sets both n and w. Northern and western bands get a grass top or side, southern and eastern ones
// a dark lip. "inner-" keys match none of the exact names, so they only draw a 10-by-14 corner
// block.
Image cliff(const std::string& k, uint32_t seed) {
    Image img(32, 32);
    Rgba rockC = Rgba::hex(0x8A7A60), top = Rgba::hex(0x6A9A48), dark = Rgba::hex(0x5A4A38);
    bool n = k == "top-left" || k == "top" || k == "top-right";
    bool s = k == "bottom-left" || k == "bottom" || k == "bottom-right";
    bool w = k == "top-left" || k == "left" || k == "bottom-left";
    bool e = k == "top-right" || k == "right" || k == "bottom-right";
    if (n)
        img.fillRect(0, 0, 32, 12, rockC), img.fillRect(0, 0, 32, 3, top);
    if (s)
        img.fillRect(0, 16, 32, 16, rockC), img.fillRect(0, 16, 32, 3, top), img.fillRect(0, 29, 32, 3, dark);
    if (w)
        img.fillRect(0, 0, 10, 32, rockC), img.fillRect(0, 0, 3, 32, top);
    if (e)
        img.fillRect(22, 0, 10, 32, rockC), img.fillRect(29, 0, 3, 32, dark);
    if (k.rfind("inner-", 0) == 0) {
        bool left = k.find("left") != std::string::npos, up = k.find("top") != std::string::npos;
        // The block's corner comes from the words in the key. For "inner-bottom-right", left and
        // up are both false, so the block sits at (22, 18).
        int cx = left ? 0 : 22, cy = up ? 0 : 18;
        img.fillRect(cx, cy, 10, 14, rockC);
        img.fillRect(cx, cy, 10, 3, top);
    }
    // After speckling, every fifth column is darkened to 0.85 for rock strata. Transparent pixels
    // are skipped, as are pixels that are still exactly the grass colour, so the grass strips stay
    // unstriped.
    speckle(img, 0, 0, 32, 32, seed, 0.12, 2);
    for (int x = 0; x < 32; x += 5)
        for (int y = 0; y < 32; ++y)
            if (img.get(x, y).a && img.get(x, y) != top)
                img.set(x, y, shade(img.get(x, y), 0.85));
    img.outline(kInk);
    return img;
}

// Six treads, 5 pixels apart, starting at y 2. Each is 4 rows tall, with a lit top row and a dark
// bottom row, so the last tread ends at row 30.
Image stairs(uint32_t seed) {
    Image img(32, 32);
    for (int i = 0; i < 6; ++i) {
        img.fillRect(5, 2 + i * 5, 22, 4, Rgba::hex(0xA89878));
        img.fillRect(5, 2 + i * 5, 22, 1, Rgba::hex(0xC8B898));
        img.fillRect(5, 5 + i * 5, 22, 1, Rgba::hex(0x6A5A48));
    }
    (void)seed;
    img.outline(kInk);
    return img;
}

// Draws the objects that do not fit one tile. Most branches use fixed coordinates for a 32-wide,
// 64-tall canvas. The altar block reaches x 62 and the ruined gate x 90.
Image tall(const std::string& name, int w, int h, uint32_t seed) {
    Image img(w, h);
    if (name == "rock-pillar" || name == "tall-stalagmite" || name == "ice-pillar" ||
        name == "icicle-pillar") {
        Rgba c = name == "ice-pillar" || name == "icicle-pillar" ? Rgba::hex(0xB0D8F0) : Rgba::hex(0x8A7A68);
        for (int y = 4; y < 62; ++y) {
            // t runs from 0 at row 4 to about 1 at row 61. Ordinary pillars widen their half-width
            // from 4 to 11, icicle pillars from 2 to 11. At y 33, t is 0.5, so half is int(7.5) =
            // 7 and the row spans x 9 to 22.
            double t = (y - 4) / 58.0;
            int half = name == "icicle-pillar" ? int(2 + 9 * t) : int(4 + 7 * t);
            img.fillRect(16 - half, y, 2 * half, 1, c);
            img.fillRect(16 - half, y, 2, 1, shade(c, 1.25));
            img.fillRect(16 + half - 3, y, 3, 1, shade(c, 0.75));
        }
        shadow(img, 16, 61, 10);
    } else if (name == "column") {
        Rgba c = Rgba::hex(0xC8C0B0);
        img.fillRect(9, 10, 14, 46, c);
        // Flutes at x 11, 14, 17 and 20, then a brighter capital and a darker base, both wider
        // than the shaft.
        for (int x = 11; x < 22; x += 3)
            img.fillRect(x, 10, 1, 46, shade(c, 0.8));
        img.fillRect(6, 4, 20, 6, shade(c, 1.1)), img.fillRect(6, 56, 20, 6, shade(c, 0.9));
    } else if (name == "brazier") {
        img.fillRect(14, 34, 4, 24, Rgba::hex(0x505058));
        img.fillRect(9, 58, 14, 3, Rgba::hex(0x404048));
        img.fillRect(7, 28, 18, 6, Rgba::hex(0x606068));
        img.fillRect(7, 28, 18, 1, Rgba::hex(0x9090A0));
        glow(img, 16, 24, 14, Rgba::hex(0xFFA030), 0.6);
        // Three flames. The middle one (i 1) is yellow and raised 4 pixels, so the tips read 22,
        // 18, 22.
        for (int i = 0; i < 3; ++i)
            ellipse(img, 12 + i * 4, 22 - (i % 2) * 4, 3, 6, Rgba::hex(i == 1 ? 0xFFE060 : 0xFF6020));
    } else if (name == "bookshelf") {
        img.fillRect(3, 6, 26, 56, Rgba::hex(0x5A3818));
        // Four shelves, 13 rows apart. Each uses its own Rng seeded with seed + s, so the shelves
        // differ from one another but stay the same between runs. Books stand on the board at y +
        // 10, 8 to 10 rows tall.
        for (int s = 0; s < 4; ++s) {
            int y = 9 + s * 13;
            Rng rng(seed + s);
            for (int x = 5; x < 27; x += 3) {
                static const uint32_t books[] = {0xA02020, 0x2050A0, 0x208040, 0xC0A040, 0x603080};
                int h = 8 + rng.below(3);
                img.fillRect(x, y + 10 - h, 2, h, Rgba::hex(books[rng.below(5)]));
            }
            img.fillRect(3, y + 10, 26, 2, Rgba::hex(0x3A2410));
        }
    } else if (name == "banner-pole") {
        img.fillRect(15, 4, 2, 56, Rgba::hex(0x604020));
        img.fillRect(17, 6, 11, 18, Rgba::hex(0xB02828));
        // Five rows, each 2 pixels narrower, cut the cloth's lower edge into a slant below the
        // 18-row body.
        for (int i = 0; i < 5; ++i)
            img.fillRect(17, 24 + i, 11 - 2 * i, 1, Rgba::hex(0xB02828));
        img.disc(22, 13, 3, Rgba::hex(0xF0D060));
        shadow(img, 16, 60, 6);
    } else if (name == "cloud-tower" || name == "cloud-pillar") {
        for (int y = 2; y < h - 2; ++y) {
            // The half-width wobbles by a sine of amplitude 2 around 8. Colour dithers from white
            // at the top towards blue-grey with height. Because the loop uses h, any canvas height
            // works.
            int half = 8 + int(2 * std::sin(y / 5.0));
            img.fillRect(16 - half, y, 2 * half, 1,
                         ditherMix(Rgba::hex(0xFFFFFF), Rgba::hex(0xC8D8E8), y / double(h), 16, y));
        }
        if (name == "cloud-tower")
            img.fillRect(12, 10, 8, 10, Rgba::hex(0xFFE8A0));
    } else if (name == "open-door" || name == "cave-entrance") {
        // An opaque wall fills the whole canvas, with a dark opening whose top the disc rounds
        // into an arch. This branch returns before the ink outline is drawn, as the glow branch
        // below does.
        Rgba wall = name == "open-door" ? Rgba::hex(0x6A6460) : Rgba::hex(0xB8C8DC);
        img.fillRect(0, 0, 32, 64, wall);
        speckle(img, 0, 0, 32, 64, seed, 0.15, 2);
        img.fillRect(7, 16, 18, 48, Rgba::hex(0x140C08));
        img.disc(16, 17, 9, Rgba::hex(0x140C08));
        if (name == "open-door")
            img.fillRect(4, 18, 3, 46, Rgba::hex(0x6A4020));
        img.fillRect(0, 0, 32, 2, shade(wall, 1.3));
        return img;
    } else if (name == "cloud-glow") {
        glow(img, 16, 32, 30, Rgba::hex(0xFFF8D0), 0.8);
        return img;
    } else if (name == "altar-block") {
        img.fillRect(6, 22, 52, 38, Rgba::hex(0x8A8090));
        img.fillRect(2, 16, 60, 8, Rgba::hex(0xA8A0B0));
        img.fillRect(2, 16, 60, 2, Rgba::hex(0xC8C0D0));
        img.fillRect(26, 30, 12, 20, Rgba::hex(0x605868));
        glow(img, 32, 12, 14, Rgba::hex(0xC0A0FF), 0.7);
        img.disc(32, 12, 4, Rgba::hex(0xE0D0FF));
    } else if (name == "ruined-gate") {
        Rgba st = Rgba::hex(0x9A9488);
        // The left pillar is taller and carries the lintel out to x 66, and a loose fragment lies
        // beyond it. The shorter right pillar stands alone, so the arch reads as broken. Course
        // lines run every 6 rows, offset by 4 on the right.
        img.fillRect(6, 10, 16, 52, st), img.fillRect(74, 18, 16, 44, st);
        img.fillRect(6, 6, 60, 10, st);
        img.fillRect(6, 6, 60, 2, shade(st, 1.3));
        img.fillRect(66, 8, 8, 5, st);
        for (int y = 14; y < 62; y += 6)
            img.fillRect(6, y, 16, 1, shade(st, 0.7)), img.fillRect(74, y + 4, 16, 1, shade(st, 0.7));
        rock(img, 56, 58, 6, 4, st);
    } else {
        // Any other tall name gets a placeholder of the requested size.
        placeholder(img, 0, 0, w, h, seed);
    }
    img.outline(kInk);
    return img;
}

}  // namespace

// Any size other than 32 by 32 goes to tall(). Otherwise names are tried in order. "cliff-stairs-"
// must be tested before "cliff-", which it also starts with. A name matched nowhere tries
// drawn::named, then falls back to a stone.
Image drawTileArt(const std::string& name, int w, int h, uint32_t seed) {
    if (w != 32 || h != 32)
        return tall(name, w, h, seed);
    // Shared blank canvas for the branches below that draw onto it.
    Image img(32, 32);
    if (name == "snow")
        return snowGround(seed);
    if (name == "snow2")
        return snowGround(seed + 9);
    if (name.rfind("cliff-stairs-", 0) == 0)
        return stairs(seed);
    if (name.rfind("cliff-", 0) == 0)
        return cliff(name.substr(6), seed);
    if (name == "flowers" || name == "flowers2" || name == "frost-flower") {
        // Petal colours cycle by index, not at random. The seven flowers split 3-2-2 over three
        // colours, or 4-3 over frost-flower's two.
        std::vector<uint32_t> c = name == "flowers"    ? std::vector<uint32_t>{0xF0E040, 0xFFFFFF, 0xF06080}
                                  : name == "flowers2" ? std::vector<uint32_t>{0x8080F0, 0xF0A0F0, 0xFFFFFF}
                                                       : std::vector<uint32_t>{0xC0F0FF, 0xFFFFFF};
        Rng rng(seed);
        for (int i = 0; i < 7; ++i) {
            // Each flower is a stem under a yellow centre with four petals around it, which is why
            // positions stay a pixel or more inside the tile.
            int x = 4 + rng.below(24), y = 6 + rng.below(22);
            img.fillRect(x, y + 2, 1, 3, Rgba::hex(0x3A7A28));
            Rgba p = Rgba::hex(c[size_t(i) % c.size()]);
            img.set(x - 1, y + 1, p), img.set(x + 1, y + 1, p), img.set(x, y, p), img.set(x, y + 2, p);
            img.set(x, y + 1, Rgba::hex(0xF0C020));
        }
        return img;
    }
    if (name == "grass-tuft" || name == "tall-grass" || name == "reeds") {
        Rng rng(seed);
        int blades = name == "grass-tuft" ? 7 : 14;
        // Blades run from the ground at row 27 up to a random top, leaning by up to 2 pixels
        // either way. A tuft has 7 short blades; tall grass and reeds have 14 taller ones. Every
        // third reed (i 0, 3, 6 …) carries a brown head.
        for (int i = 0; i < blades; ++i) {
            int x = 8 + rng.below(16), top = name == "grass-tuft" ? 16 + rng.below(6) : 6 + rng.below(10);
            Rgba c = name == "reeds" ? Rgba::hex(0x7A8A40) : Rgba::hex(rng.below(2) ? 0x3A8A28 : 0x58A838);
            img.line(x, 27, x + rng.below(5) - 2, top, c);
            if (name == "reeds" && i % 3 == 0)
                img.fillRect(x - 1, top, 2, 4, Rgba::hex(0x6A4020));
        }
        img.outline({20, 40, 16, 255});
        return img;
    }
    if (name == "small-rock" || name == "stones" || name == "pebbles" || name == "rock-pile" ||
        name == "tile-rubble") {
        Rng rng(seed);
        // Rock counts: small-rock 1, pebbles 6, rock-pile 5, and 3 for stones and tile-rubble. A
        // single rock is centred at (16, 20).
        int n = name == "small-rock" ? 1 : name == "pebbles" ? 6 : name == "rock-pile" ? 5 : 3;
        Rgba c = name == "tile-rubble" ? Rgba::hex(0xA09080) : Rgba::hex(0x8A8478);
        for (int i = 0; i < n; ++i) {
            double r = name == "small-rock" ? 7 : name == "pebbles" ? 2 : name == "rock-pile" ? 5 : 3.5;
            double x = n == 1 ? 16 : 8 + rng.below(16), y = n == 1 ? 20 : 12 + rng.below(14);
            // A pile ignores the random spots and stacks in rows of three. i 0–2 lie at y 22 with
            // x 10, 16, 22, and i 3–4 lie at y 16 with x 10, 16.
            if (name == "rock-pile")
                x = 10 + (i % 3) * 6, y = 22 - (i / 3) * 6;
            rock(img, x, y, r, r * 0.75, c);
        }
        img.outline(kInk);
        return img;
    }
    if (name == "big-rock" || name == "boulder" || name == "ice-rock" || name == "snow-rock") {
        Rgba c = name == "ice-rock" ? Rgba::hex(0x98C8E8) : Rgba::hex(0x8A8478);
        shadow(img, 16, 27, 12);
        rock(img, 16, 18, name == "big-rock" ? 13 : 11, 10, c);
        // The snow cap is drawn over the rock's top-left highlight.
        if (name == "snow-rock")
            ellipse(img, 14, 11, 8, 3, Rgba::hex(0xF4F8FF));
        img.outline(kInk);
        return img;
    }
    if (name == "stump" || name == "snow-stump") {
        shadow(img, 16, 26, 10);
        // The stump's side has a lit strip on the left, and two ellipses give the cut top and its
        // inner ring. The snowy stump covers the top with a cap.
        img.fillRect(9, 16, 14, 10, Rgba::hex(0x6A4424));
        img.fillRect(9, 16, 3, 10, Rgba::hex(0x8A5A30));
        ellipse(img, 16, 16, 7, 3, Rgba::hex(0xC8A060));
        ellipse(img, 16, 16, 3, 1.3, Rgba::hex(0x9A7040));
        if (name == "snow-stump")
            ellipse(img, 16, 15, 7, 3, Rgba::hex(0xF4F8FF));
        img.outline(kInk);
        return img;
    }
    if (name == "log" || name == "driftwood") {
        Rgba c = name == "log" ? Rgba::hex(0x6A4424) : Rgba::hex(0xB0A080);
        shadow(img, 16, 24, 13);
        img.fillRect(4, 15, 24, 8, c);
        img.fillRect(4, 15, 24, 2, shade(c, 1.25));
        // The brighter ellipse at the right end shows the cut face of the log.
        ellipse(img, 27, 19, 3, 4, shade(c, 1.5));
        img.outline(kInk);
        return img;
    }
    if (name == "mushrooms" || name == "cave-mushrooms") {
        Rng rng(seed);
        // Four mushrooms at random spots, each a pale stem, a cap and a white spot. Cave mushrooms
        // add a cyan glow over each cap.
        for (int i = 0; i < 4; ++i) {
            int x = 6 + rng.below(20), y = 12 + rng.below(14);
            img.fillRect(x, y, 2, 5, Rgba::hex(0xF0E8D0));
            Rgba cap = name == "mushrooms" ? Rgba::hex(0xD03020) : Rgba::hex(0x40C0C0);
            ellipse(img, x + 1, y, 4, 2.5, cap);
            img.set(x, y - 1, Rgba::hex(0xFFFFFF));
            if (name == "cave-mushrooms")
                glow(img, x + 1, y, 6, Rgba::hex(0x80FFFF), 0.5);
        }
        img.outline(kInk);
        return img;
    }
    if (name == "crate") {
        shadow(img, 16, 28, 12);
        img.fillRect(6, 8, 20, 19, Rgba::hex(0xA8743C));
        img.rect(6, 8, 20, 19, Rgba::hex(0x6A4420));
        // Two diagonals inside the frame make the crate's cross bracing.
        img.line(7, 9, 24, 25, Rgba::hex(0x6A4420)), img.line(24, 9, 7, 25, Rgba::hex(0x6A4420));
        img.outline(kInk);
        return img;
    }
    if (name == "skull" || name == "frozen-bones") {
        Rgba bone = name == "skull" ? Rgba::hex(0xF0E8D0) : Rgba::hex(0xD8ECF8);
        ellipse(img, 16, 16, 7, 6, bone);
        img.fillRect(12, 21, 8, 3, bone);
        img.fillRect(12, 15, 3, 3, Rgba::hex(0x201810)), img.fillRect(17, 15, 3, 3, Rgba::hex(0x201810));
        // Frozen bones add a crossed bone lying below the skull.
        if (name == "frozen-bones")
            img.fillRect(4, 26, 24, 2, bone), img.fillRect(6, 24, 2, 6, bone);
        img.outline(kInk);
        return img;
    }
    if (name == "puddle" || name == "frozen-pond") {
        // Translucent water with a faint highlight and no outline, so the ground shows through the
        // edges.
        Rgba c = name == "puddle" ? Rgba::hex(0x5080B0, 200) : Rgba::hex(0xB0E0F8, 230);
        ellipse(img, 16, 18, 12, 7, c);
        ellipse(img, 12, 16, 4, 1.5, Rgba::hex(0xFFFFFF, 150));
        return img;
    }
    if (name == "leaves" || name == "moss") {
        // Two-pixel flecks inside the default 4-pixel margin: 14 leaves or 22 tufts of moss.
        sprinkle(img, name == "leaves" ? 14 : 22, seed,
                 name == "leaves" ? std::vector<uint32_t>{0xC06020, 0xD0A030, 0x8A4A18}
                                  : std::vector<uint32_t>{0x3A6A28, 0x4A8A30, 0x2A5A20},
                 2);
        return img;
    }
    if (name == "cracks") {
        // Three translucent cracks branching from a joint at (14, 16), with no outline.
        img.line(4, 8, 14, 16, Rgba::hex(0x201810, 200)), img.line(14, 16, 12, 26, Rgba::hex(0x201810, 200));
        img.line(14, 16, 26, 20, Rgba::hex(0x201810, 200));
        return img;
    }
    if (name == "stalagmite" || name == "ice-spike" || name == "ice-shard" || name == "obsidian") {
        Rgba c = name == "stalagmite" ? Rgba::hex(0x8A7A68) : Rgba::hex(0xA8E0F8);
        shadow(img, 16, 28, 9);
        for (int y = 4; y < 28; ++y) {
            // The half-width grows with integer division. At row 4 it is 0, one pixel wide. At row
            // 27 it is 23 * 7 / 24 = 6, so 13 pixels wide. The leftmost pixel of each row is lit.
            int half = (y - 4) * 7 / 24;
            img.fillRect(16 - half, y, 2 * half + 1, 1, c);
            img.fillRect(16 - half, y, 1, 1, shade(c, 1.3));
        }
        img.outline(kInk);
        return img;
    }
    if (name == "crystals" || name == "ice-crystal") {
        Rgba c = name == "crystals" ? Rgba::hex(0xC080F0) : Rgba::hex(0xA0E8FF);
        for (int k = 0; k < 3; ++k) {
            // Three prisms, 4 wide, at x 9, 16, 23. The middle one starts lower, at 12 instead of
            // 6. The top three rows are lit and the right column shaded, then a soft glow in the
            // crystal's colour lies over all three.
            int x = 9 + k * 7, top = 6 + (k % 2) * 6;
            for (int y = top; y < 27; ++y)
                img.fillRect(x, y, 4, 1, y < top + 3 ? shade(c, 1.3) : c);
            img.fillRect(x + 3, top, 1, 27 - top, shade(c, 0.7));
        }
        glow(img, 16, 18, 14, c, 0.35);
        img.outline(kInk);
        return img;
    }
    if (name == "coffin" || name == "sarcophagus") {
        Rgba c = name == "coffin" ? Rgba::hex(0x5A3A20) : Rgba::hex(0xC8B060);
        for (int y = 3; y < 30; ++y) {
            // The half-width widens one per row from 4 at row 3 to 10 at row 9. It jumps to 11 at
            // row 10, then narrows one for every five rows, reaching 8 by row 29. This gives the
            // lid its shoulder.
            int half = y < 10 ? 4 + (y - 3) : 11 - (y - 10) / 5;
            img.fillRect(16 - half, y, 2 * half, 1, c);
        }
        // A bright cross on the lid.
        img.fillRect(15, 8, 2, 12, shade(c, 1.4)), img.fillRect(12, 11, 8, 2, shade(c, 1.4));
        img.outline(kInk);
        return img;
    }
    if (name == "urn") {
        shadow(img, 16, 28, 8);
        ellipse(img, 16, 19, 8, 8, Rgba::hex(0xB06A38));
        img.fillRect(12, 7, 8, 5, Rgba::hex(0xB06A38));
        img.fillRect(11, 6, 10, 2, Rgba::hex(0xD08A50));
        // A dark band across the belly, below a neck and a lighter lip.
        img.fillRect(9, 18, 14, 2, Rgba::hex(0x6A3A18));
        img.outline(kInk);
        return img;
    }
    if (name == "flower-bush" || name == "snowy-bush") {
        shadow(img, 16, 27, 12);
        ellipse(img, 16, 18, 12, 9, Rgba::hex(0x2E6A26));
        ellipse(img, 13, 15, 7, 5, Rgba::hex(0x3E8A30));
        if (name == "flower-bush")
            sprinkle(img, 8, seed, {0xF06080, 0xFFFFFF, 0xF0E040}, 2, 8);
        else
            ellipse(img, 15, 11, 10, 4, Rgba::hex(0xF4F8FF));
        img.outline(kInk);
        return img;
    }
    if (name == "inscription" || name == "rune-stone") {
        // A rune-stone stands as a rounded, outlined slab with glowing strokes. An inscription is
        // a faint translucent patch on the ground with dark strokes and no outline.
        if (name == "rune-stone") {
            shadow(img, 16, 28, 9);
            img.fillRect(9, 6, 14, 22, Rgba::hex(0x8A8A90));
            img.disc(16, 7, 7, Rgba::hex(0x8A8A90));
        } else {
            img.fillRect(5, 8, 22, 16, Rgba::hex(0x000000, 50));
        }
        Rgba rune = name == "rune-stone" ? Rgba::hex(0x60E0FF) : Rgba::hex(0x302820, 200);
        for (int i = 0; i < 3; ++i)
            img.line(11, 10 + i * 5, 20, 12 + i * 5, rune);
        img.line(12, 9, 12, 24, rune);
        if (name == "rune-stone")
            img.outline(kInk);
        return img;
    }
    if (name == "well" || name == "old-well") {
        Rgba st = name == "well" ? Rgba::hex(0x9A9488) : Rgba::hex(0x6A6660);
        ellipse(img, 16, 20, 12, 7, st);
        ellipse(img, 16, 19, 8, 4, Rgba::hex(0x102030));
        // Only the plain well gets posts and a roof; the old well is a darker, bare ring.
        if (name == "well") {
            img.fillRect(5, 4, 2, 16, Rgba::hex(0x6A4020)), img.fillRect(25, 4, 2, 16, Rgba::hex(0x6A4020));
            img.fillRect(4, 3, 24, 3, Rgba::hex(0x8A3020));
        }
        img.outline(kInk);
        return img;
    }
    if (name == "fence") {
        // Posts at x 3, 10, 17 and 24, joined by two rails.
        for (int x = 3; x < 30; x += 7)
            img.fillRect(x, 8, 3, 20, Rgba::hex(0x8A5A30));
        img.fillRect(2, 12, 28, 2, Rgba::hex(0x9A6A38)), img.fillRect(2, 20, 28, 2, Rgba::hex(0x9A6A38));
        img.outline(kInk);
        return img;
    }
    if (name == "cart") {
        shadow(img, 16, 28, 13);
        img.fillRect(4, 10, 24, 11, Rgba::hex(0x8A5A30));
        img.fillRect(4, 10, 24, 2, Rgba::hex(0xA87440));
        // Wheels with dark hubs below the cart's bed.
        img.disc(9, 23, 5, Rgba::hex(0x5A3A20)), img.disc(23, 23, 5, Rgba::hex(0x5A3A20));
        img.disc(9, 23, 1.5, Rgba::hex(0x302010)), img.disc(23, 23, 1.5, Rgba::hex(0x302010));
        img.outline(kInk);
        return img;
    }
    if (name == "snowman") {
        shadow(img, 16, 29, 9);
        ellipse(img, 16, 22, 8, 7, Rgba::hex(0xF4F8FF));
        ellipse(img, 16, 11, 5.5, 5, Rgba::hex(0xFFFFFF));
        // Two eyes and an orange nose on the head, and a hat of brim and crown on top.
        img.set(14, 10, Rgba::hex(0x101010)), img.set(18, 10, Rgba::hex(0x101010));
        img.fillRect(16, 12, 3, 1, Rgba::hex(0xF08020));
        img.fillRect(11, 4, 10, 2, Rgba::hex(0x303030)), img.fillRect(13, 1, 6, 3, Rgba::hex(0x303030));
        img.outline(kInk);
        return img;
    }
    if (name == "snow-pile" || name == "snow-drift") {
        // A pile is taller and narrower than a drift. Neither is outlined, so both fade into the
        // ground.
        ellipse(img, 16, 22, name == "snow-pile" ? 10 : 14, name == "snow-pile" ? 7 : 4, Rgba::hex(0xF0F6FF));
        ellipse(img, 13, 19, 5, 2, Rgba::hex(0xFFFFFF));
        ellipse(img, 20, 25, 6, 1.5, Rgba::hex(0xC8D8EC));
        return img;
    }
    if (name == "bench") {
        shadow(img, 16, 26, 13);
        img.fillRect(3, 13, 26, 5, Rgba::hex(0x9A9488));
        img.fillRect(3, 13, 26, 1, Rgba::hex(0xC0BAAE));
        // A stone seat with a lit top edge on two legs.
        img.fillRect(6, 18, 4, 7, Rgba::hex(0x7A766C)), img.fillRect(22, 18, 4, 7, Rgba::hex(0x7A766C));
        img.outline(kInk);
        return img;
    }
    // A non-empty picture from drawn::named takes precedence over the fallback stone.
    Image d = drawn::named(name);
    if (!d.empty())
        return d;
    // An unknown role: a plain stone, so the sheet never shows a hole.
    rock(img, 16, 20, 9, 7, Rgba::hex(0x8A8478));
    img.outline(kInk);
    return img;
}

}  // namespace ysmar::art

// The small images: data/shops.png (64-by-96 shop fronts: food stand, general shop,
// blacksmith, archives, lab), data/ui-bg.png (the tileable panel pattern behind every
// window), data/thumb.png (the slider thumb), data/torch-light.png (the light a carried
// torch cuts into darkness: only its blue channel counts), data/disco.png (coloured
// lights) and data/noise.png (the tileable fog texture).
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

using namespace paint;

void shelf(Image& img, Context& ctx, const std::vector<std::string>& items, int y) {
    for (size_t i = 0; i < items.size(); ++i) {
        Image t = ctx.sources.rltile(items[i]);
        if (t.empty())
            continue;
        Image s = t.scaled(16, 16);
        img.blit(s, 8 + int(i) * 16, y);
    }
}

// A shop front: walls, a roof in the shop's colour, a door or counter, and its wares.
Image shopFront(Context& ctx, int kind) {
    Image img(64, 96);
    static const uint32_t roofs[] = {0xC03828, 0x3868C0, 0x505058, 0x7040A0, 0x30A090};
    static const uint32_t walls[] = {0xC89858, 0xD8C8A0, 0x807870, 0xB0A890, 0xD0D8E0};
    Rgba roof = Rgba::hex(roofs[kind]), wall = Rgba::hex(walls[kind]);
    if (kind == 0) {
        // An open stand: posts, a striped awning and a counter of food.
        img.fillRect(6, 40, 3, 54, Rgba::hex(0x6A4020));
        img.fillRect(55, 40, 3, 54, Rgba::hex(0x6A4020));
        for (int x = 2; x < 62; ++x)
            for (int y = 30; y < 44; ++y)
                img.set(x, y, ((x / 6) % 2) ? Rgba::hex(0xF0F0E8) : roof);
        for (int x = 2; x < 62; x += 6)
            img.disc(x + 3, 44, 3, ((x / 6) % 2) ? Rgba::hex(0xF0F0E8) : roof);
        img.fillRect(4, 70, 56, 24, Rgba::hex(0x8A5A30));
        img.fillRect(4, 70, 56, 3, Rgba::hex(0xB07840));
        shelf(img, ctx, {"item/food/apple", "item/food/bread_ration", "item/food/cheese"}, 56);
        shelf(img, ctx, {"item/food/meat_ration", "item/food/pear", "item/food/banana"}, 74);
        return img;
    }
    // Walls with a texture of boards or stones.
    img.fillRect(6, 38, 52, 58, wall);
    speckle(img, 6, 38, 52, 58, 50 + kind, 0.12, 2);
    for (int y = 44; y < 96; y += 6)
        img.fillRect(6, y, 52, 1, shade(wall, 0.85));
    // The roof.
    for (int j = 0; j < 26; ++j) {
        int half = 4 + j * 28 / 26;
        img.fillRect(32 - half, 14 + j, 2 * half, 1, j % 4 == 3 ? shade(roof, 0.75) : roof);
    }
    img.fillRect(2, 39, 60, 2, shade(roof, 0.6));
    // The door.
    img.fillRect(24, 70, 16, 26, Rgba::hex(0x4A2A18));
    img.fillRect(25, 71, 14, 25, Rgba::hex(0x6A3C20));
    img.set(36, 84, Rgba::hex(0xE0C040));
    // Windows with wares, and the sign above the door.
    img.fillRect(9, 50, 14, 14, Rgba::hex(0x302820));
    img.fillRect(41, 50, 14, 14, Rgba::hex(0x302820));
    img.fillRect(20, 42, 24, 8, Rgba::hex(0x5A3A20));
    img.fillRect(21, 43, 22, 6, Rgba::hex(0xE8D8A8));
    static const char* wares[][2] = {{"", ""},
                                     {"item/potion/ruby", "item/potion/emerald"},
                                     {"item/weapon/long_sword1", "item/weapon/battle_axe1"},
                                     {"item/book/red", "item/book/dark_blue"},
                                     {"item/potion/bubbly", "item/misc/misc_crystal"}};
    Image a = ctx.sources.rltile(wares[kind][0]), b = ctx.sources.rltile(wares[kind][1]);
    if (!a.empty())
        img.blit(a.scaled(12, 12), 10, 51);
    if (!b.empty())
        img.blit(b.scaled(12, 12), 42, 51);
    if (!a.empty())
        img.blit(a.scaled(8, 8), 24, 42);
    if (!b.empty())
        img.blit(b.scaled(8, 8), 33, 42);
    if (kind == 2) {
        // The smithy's chimney and anvil.
        img.fillRect(44, 6, 8, 20, Rgba::hex(0x504848));
        cloud(img, 50, 4, 4, 9, Rgba::hex(0xB0B0B0, 200), Rgba::hex(0x808080, 200));
        img.fillRect(2, 88, 14, 4, Rgba::hex(0x303038));
        img.fillRect(5, 92, 8, 4, Rgba::hex(0x303038));
    }
    if (kind == 3) {
        // The archive's tower.
        img.fillRect(26, 0, 12, 20, Rgba::hex(0x9A9080));
        for (int j = 0; j < 6; ++j)
            img.fillRect(32 - j, j, 2 * j, 1, roof);
        img.fillRect(30, 8, 4, 6, Rgba::hex(0xFFE080));
    }
    if (kind == 4) {
        // The lab's glass dome.
        img.disc(32, 18, 12, Rgba::hex(0xA0E0F0, 200));
        img.disc(29, 14, 4, Rgba::hex(0xFFFFFF, 200));
        glow(img, 32, 18, 20, Rgba::hex(0x80FFE0), 0.5);
    }
    return img;
}

Image panelPattern() {
    // A dark indigo weave: diamonds with a faint lighter lattice, tileable at 32 pixels.
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int d = (std::abs((x % 16) - 8) + std::abs((y % 16) - 8));
            Rgba c = Rgba::hex(0x1E2244);
            if (d == 8)
                c = Rgba::hex(0x2A3060);
            else if (d < 3)
                c = Rgba::hex(0x232850);
            if ((x + y) % 2 == 0 && d > 8)
                c = shade(c, 0.92);
            img.set(x, y, c);
        }
    return img;
}

Image thumb() {
    // A gold knob with a jewel, hanging a little below the slider bar.
    Image img(24, 24);
    Rgba dark = Rgba::hex(0x806020), gold = Rgba::hex(0xC0A040), light = Rgba::hex(0xF8E060);
    for (int y = 0; y < 18; ++y) {
        int half = y < 12 ? 7 : 7 - (y - 11);
        for (int x = 12 - half; x < 12 + half; ++x)
            img.set(x, y, x < 12 ? light : gold);
        img.set(12 - half - 1, y, dark), img.set(12 + half, y, dark);
    }
    img.fillRect(5, 0, 14, 1, dark);
    img.disc(12, 7, 3, Rgba::hex(0xD03030));
    img.set(11, 6, Rgba::hex(0xFFA0A0));
    return img;
}

Image torchLight() {
    Image img(240, 196);
    for (int y = 0; y < 196; ++y)
        for (int x = 0; x < 240; ++x) {
            double d = std::hypot(x + 0.5 - 119.5, (y + 0.5 - 98) * 1.1) / 100.0;
            double v = std::clamp(1.15 - d, 0.0, 1.0);
            uint8_t b = bandedAlpha(v * v, 12, x, y);
            img.set(x, y, {uint8_t(b * 0.9), uint8_t(b * 0.85), b, 255});
        }
    return img;
}

Image disco() {
    Image img(256, 256);
    static const uint32_t colours[] = {0xFF3060, 0x30A0FF, 0x60FF40, 0xFFE030, 0xC040FF, 0x30FFE0};
    Rng rng(60);
    for (int i = 0; i < 22; ++i) {
        double x = rng.below(256), y = rng.below(256), r = 14 + rng.below(22);
        Rgba c = Rgba::hex(colours[i % 6]);
        // Drawn at each wrap so the picture tiles.
        for (int ox = -256; ox <= 256; ox += 256)
            for (int oy = -256; oy <= 256; oy += 256)
                glow(img, x + ox, y + oy, r, c, 0.9);
    }
    return img;
}

Image noise() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            double n = fbm(x / 16.0, y / 16.0, 8, 70, 4);
            double a = std::clamp((n - 0.3) * 1.8, 0.0, 1.0);
            img.set(x, y, {235, 238, 245, bandedAlpha(a, 8, x, y)});
        }
    return img;
}

}  // namespace

bool buildSmallImages(Context& ctx) {
    Image shops(5 * 64, 96);
    for (int k = 0; k < 5; ++k)
        shops.blit(shopFront(ctx, k), k * 64, 0, false);
    bool ok = save(ctx, shops, "shops.png");
    ok = save(ctx, panelPattern(), "ui-bg.png") && ok;
    ok = save(ctx, thumb(), "thumb.png") && ok;
    ok = save(ctx, torchLight(), "torch-light.png") && ok;
    ok = save(ctx, disco(), "disco.png") && ok;
    ok = save(ctx, noise(), "noise.png") && ok;
    return ok;
}

}  // namespace ysmar::art

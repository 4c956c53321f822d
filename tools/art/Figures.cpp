// The 128 parts of user-designed species (core cells from the custom-part start): a base
// body, then the options of each layer in order: behind (3), race (18), bottom (16), top
// (27), beard (4), hair (10), hat (14), right hand (25), left hand (10). Every part is drawn
// in one 32-by-32 figure frame (head at the top centre, feet at the bottom), so the layers
// stack over any race and still fit when drawn mirrored.
#include <cmath>
#include <functional>

#include "Drawn.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

using namespace paint;

// The figure frame.
constexpr double kHeadX = 16, kHeadY = 9.5;
// The torso covers columns 12 to 19 and rows 15 to 21; legs in base and bottom start on row 22,
// just below it, and the arms run down the same seven rows beside it.
constexpr int kTorsoX = 12, kTorsoY = 15, kTorsoW = 8, kTorsoH = 7;
// Both hands sit on row 22, the row below the arms. The right hand is at column 10, on the
// viewer's left, and the left hand is at column 21.
constexpr int kHandRY = 22, kHandRX = 10, kHandLX = 21;

// finish leaves pixels of exactly this colour unshaded, so an outline already in a picture keeps
// its colour.
const Rgba kOutline = {24, 16, 12, 255};

// Shades a part: lighter on the left (the light comes from the upper left), darker on
// the right, then outlines it.
Image finish(Image img, bool outline = true) {
    // Starting outside the frame (32 and -1) means an empty picture leaves x1 below x0. A single
    // opaque column leaves them equal, so the test below skips shading and never divides by zero.
    int x0 = 32, x1 = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (img.get(x, y).a)
                x0 = std::min(x0, x), x1 = std::max(x1, x);
    if (x1 > x0)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Rgba c = img.get(x, y);
                if (!c.a || c == kOutline)
                    continue;
                // t is the pixel's place across the part's own width. With x0 = 10 and x1 = 22, x
                // = 20 gives t = 10/12 ≈ 0.83 and is darkened to 0.82, x = 11 gives 0.08 and is
                // lightened to 1.1, and the middle stays as drawn.
                double t = double(x - x0) / (x1 - x0);
                if (t > 0.72)
                    img.set(x, y, shade(c, 0.82));
                else if (t < 0.2)
                    img.set(x, y, shade(c, 1.1));
            }
    // Parts stacked over others in a figure each carry their own outline, drawn after shading so
    // the outline itself is never shaded.
    if (outline)
        img.outline(kOutline);
    return img;
}

// The body every species stands on, with only a ground shadow, legs and shoes.
Image base() {
    Image img(32, 32);
    // The shadow goes straight onto the result and not through finish, so it is neither shaded nor
    // outlined.
    ellipse(img, 16, 30.5, 7, 1.5, Rgba::hex(0x000000, 90));
    // The legs are drawn on their own layer so finish shades and outlines them apart from the
    // shadow. The shoes on rows 28 to 29 overlap the legs' last row and reach one pixel past them.
    Image legs(32, 32);
    legs.fillRect(12, 22, 3, 7, Rgba::hex(0x4A4A5A));
    legs.fillRect(17, 22, 3, 7, Rgba::hex(0x4A4A5A));
    legs.fillRect(11, 28, 4, 2, Rgba::hex(0x5A3A20));
    legs.fillRect(17, 28, 4, 2, Rgba::hex(0x5A3A20));
    img.blit(finish(legs), 0, 0);
    return img;
}

// A humanoid upper body in a skin colour.
void upperBody(Image& img, Rgba skin, bool female, bool broad) {
    // A broad torso grows by two and moves one to the left, so it stays centred: columns 12 to 19
    // become 11 to 20.
    int tw = broad ? kTorsoW + 2 : kTorsoW, tx = broad ? kTorsoX - 1 : kTorsoX;
    img.fillRect(tx, kTorsoY, tw, kTorsoH, skin);
    if (female) {
        // Clearing one pixel at each side on rows 19 and 20 narrows the waist.
        img.fillRect(tx, kTorsoY + 4, 1, 2, {});
        img.fillRect(tx + tw - 1, kTorsoY + 4, 1, 2, {});
    }
    // The arms run the full seven torso rows. top's sleeves cover only five, so skin shows at the
    // wrists.
    img.fillRect(tx - 2, kTorsoY, 2, 7, skin);
    img.fillRect(tx + tw, kTorsoY, 2, 7, skin);
    // The hands are pushed one pixel outward for a broad body so they stay beside its wider arms.
    img.fillRect(kHandRX - (broad ? 1 : 0), kHandRY, 2, 2, shade(skin, 0.9));
    img.fillRect(kHandLX + (broad ? 1 : 0), kHandRY, 2, 2, shade(skin, 0.9));
    // A neck on rows 13 and 14 joins the head ellipse to the torso.
    img.fillRect(15, 13, 3, 2, skin);
    ellipse(img, kHeadX, kHeadY, 4.5, 5, skin);
    // The eyes are on row 10 and the nose on row 12. hair, hat and beard clear or cover pixels
    // around these rows.
    img.set(14, 10, Rgba::hex(0x201810)), img.set(18, 10, Rgba::hex(0x201810));
    img.set(16, 12, shade(skin, 0.8));
    if (female)
        img.set(16, 13, Rgba::hex(0xC04040));
}

// r runs from 0 to 17. For r below 16, r / 2 picks a race and an odd r the female. 16 and 17 both
// give r / 2 = 8, which the default case splits by r, and they are never female.
Image race(int r) {
    Image img(32, 32);
    bool female = r % 2 == 1 && r < 16;
    switch (r / 2) {
        case 0:
            upperBody(img, Rgba::hex(female ? 0xF0C0A0 : 0xE0A880), female, false);
            break;  // human
        case 1: {   // elf
            Rgba skin = Rgba::hex(0xF4D8C0);
            upperBody(img, skin, female, false);
            img.fillRect(10, 8, 2, 2, skin), img.set(10, 7, skin);
            img.fillRect(21, 8, 2, 2, skin), img.set(22, 7, skin);
            break;
        }
        case 2: {  // centaur: the horse's body behind the human torso
            Rgba coat = Rgba::hex(female ? 0xA06838 : 0x7A4A28);
            // The horse body and legs are painted first, so upperBody's torso overwrites where
            // they overlap.
            img.fillRect(14, 19, 14, 6, coat);
            for (int lx : {15, 18, 23, 26})
                img.fillRect(lx, 25, 2, 5, shade(coat, 0.85));
            img.fillRect(28, 19, 2, 6, Rgba::hex(0x402010));  // tail
            upperBody(img, Rgba::hex(0xE0A880), female, false);
            break;
        }
        case 3: {  // merfolk: a fish tail
            Rgba scale = Rgba::hex(female ? 0x30A0A0 : 0x3080B0);
            for (int y = 21; y < 28; ++y) {
                // The tail narrows every two rows. Row 21 has half 4 (columns 12 to 19), and row
                // 27 has half 1 (columns 15 and 16). Odd and even rows alternate shade.
                int half = 4 - (y - 21) / 2;
                img.fillRect(16 - half, y, 2 * half, 1, (y % 2) ? scale : shade(scale, 1.2));
            }
            img.fillRect(11, 28, 4, 2, shade(scale, 1.3)), img.fillRect(17, 28, 4, 2, shade(scale, 1.3));
            img.fillRect(14, 27, 4, 2, scale);
            upperBody(img, Rgba::hex(0xE8B898), female, false);
            break;
        }
        case 4: {  // naga: a coiled snake tail
            Rgba scale = Rgba::hex(female ? 0x60A040 : 0x408030);
            // A darker inner ellipse over the outer one gives the look of a coil. The rectangle
            // joins the coil to the waist.
            ellipse(img, 17, 27, 9, 3.5, scale);
            ellipse(img, 17, 27, 5, 1.5, shade(scale, 0.75));
            img.fillRect(12, 21, 8, 5, scale);
            upperBody(img, Rgba::hex(0xD8B088), female, false);
            break;
        }
        case 5: {  // spriggan: small, with big ears
            Rgba skin = Rgba::hex(0xC8A070);
            upperBody(img, skin, female, false);
            img.fillRect(9, 8, 3, 2, skin), img.fillRect(21, 8, 3, 2, skin);
            break;
        }
        case 6: {  // orc: green and broad, with tusks
            upperBody(img, Rgba::hex(female ? 0x90B070 : 0x78A058), female, true);
            img.set(14, 13, Rgba::hex(0xFFFFF0)), img.set(18, 13, Rgba::hex(0xFFFFF0));
            break;
        }
        case 7: {  // minotaur: fur, horns and a snout
            Rgba fur = Rgba::hex(female ? 0x9A6A40 : 0x7A4A28);
            upperBody(img, fur, female, true);
            // The snout is drawn after upperBody, so it covers the nose and the female's lip
            // pixel.
            img.fillRect(14, 11, 5, 3, shade(fur, 0.75));
            img.fillRect(9, 4, 3, 2, Rgba::hex(0xE8E0C8)), img.fillRect(21, 4, 3, 2, Rgba::hex(0xE8E0C8));
            img.set(9, 3, Rgba::hex(0xE8E0C8)), img.set(23, 3, Rgba::hex(0xE8E0C8));
            break;
        }
        default: {
            if (r == 16) {  // mummy: wrapped in bandages, legs too
                Rgba linen = Rgba::hex(0xD8D0B8);
                upperBody(img, linen, false, false);
                img.fillRect(12, 22, 3, 7, linen), img.fillRect(17, 22, 3, 7, linen);
                // Darker bandage bands lie on every third row from 6 to 27, across columns 10 to
                // 22.
                for (int y = 6; y < 29; y += 3)
                    img.fillRect(10, y, 13, 1, shade(linen, 0.8));
                // The mummy and ghoul eyes overwrite the eye pixels that upperBody set.
                img.set(14, 10, Rgba::hex(0x000000)), img.set(18, 10, Rgba::hex(0x000000));
            } else {  // ghoul
                upperBody(img, Rgba::hex(0x90A088), false, false);
                img.set(14, 10, Rgba::hex(0xE02020)), img.set(18, 10, Rgba::hex(0xE02020));
            }
        }
    }
    return finish(img);
}

Image bottom(int b) {
    Image img(32, 32);
    // The four colours serve twice: options 0 to 3 as horse barding and 4 to 7 as tail armour.
    static const uint32_t barding[4] = {0x3050C0, 0xC03030, 0xA0A8B0, 0xC040B0};
    if (b < 4) {  // horse barding
        Rgba c = Rgba::hex(barding[b]);
        // This lies over the same columns 14 to 27 as the centaur's horse body, from row 19.
        img.fillRect(14, 19, 14, 5, c);
        img.fillRect(14, 23, 14, 1, Rgba::hex(0xE0C040));
        for (int x = 16; x < 28; x += 4)
            img.set(x, 21, Rgba::hex(0xE0C040));
        return finish(img);
    }
    if (b < 8) {  // tail armour for a serpent body
        Rgba c = Rgba::hex(barding[b - 4]);
        // The armour follows the naga coil's outer ellipse, and clearing the inner ellipse leaves
        // a ring.
        ellipse(img, 17, 27, 9, 3.5, c);
        ellipse(img, 17, 27, 5, 1.5, {});
        img.fillRect(12, 22, 8, 4, c);
        for (int x = 10; x < 26; x += 3)
            img.set(x, 27, Rgba::hex(0xE0C040));
        return finish(img);
    }
    // A two-row waistband, then two three-pixel legs at columns 12 and 17 down to bottomY,
    // exclusive. The default ends on row 27, and greaves use rows 22 to 28.
    auto legs = [&](Rgba c, int top = 21, int bottomY = 28) {
        img.fillRect(12, top, 8, 2, c);
        img.fillRect(12, top, 3, bottomY - top, c);
        img.fillRect(17, top, 3, bottomY - top, c);
    };
    // Each row starts half a pixel further left and is one pixel wider, so it stays centred. With
    // len 6, row 0 spans columns 12 to 19 and row 5 spans 10 to 22, in the darker hem colour.
    auto skirt = [&](Rgba c, int len) {
        for (int y = 0; y < len; ++y)
            img.fillRect(12 - y / 2, 21 + y, 8 + y, 1, y == len - 1 ? shade(c, 0.8) : c);
    };
    // Options 8 to 14 are named cases. The default is option 15, the last of the layer's 16.
    switch (b) {
        case 8:
            legs(Rgba::hex(0x7A5030));
            break;  // pants
        case 9:
            legs(Rgba::hex(0x407830));
            break;  // green trousers
        case 10:
            skirt(Rgba::hex(0x3050B0), 6);
            break;
        case 11:
            skirt(Rgba::hex(0xB03030), 6);
            break;
        case 12:
            skirt(Rgba::hex(0xE8E8E8), 6);
            break;
        case 13:  // metal greaves
            legs(Rgba::hex(0x9098A8), 22, 29);
            img.fillRect(12, 24, 3, 1, Rgba::hex(0xD0D8E0)), img.fillRect(17, 24, 3, 1, Rgba::hex(0xD0D8E0));
            break;
        case 14:
            legs(Rgba::hex(0x4060B0), 22, 29);
            img.fillRect(12, 24, 3, 1, Rgba::hex(0x90B0F0)), img.fillRect(17, 24, 3, 1, Rgba::hex(0x90B0F0));
            break;
        default:  // loincloth
            img.fillRect(12, 21, 8, 1, Rgba::hex(0x5A3818));
            img.fillRect(14, 22, 4, 4, Rgba::hex(0xA07848));
            break;
    }
    return finish(img);
}

// Body wear: kind 0 shirt, 1 dress, 2 leather, 3 chain, 4 plate, 5 robe, 6 gi, 7 skin.
Image top(int t) {
    // Each option is a drawing kind and two colours. t indexes the table directly, so the layer's
    // option count of 27 matches its length.
    struct Wear {
        int kind;
        uint32_t main, trim;
    };
    static const Wear wear[27] = {
        {0, 0xE8E0D0, 0x6A4020}, {1, 0x888890, 0x505058}, {1, 0xF0F0F0, 0xC0C0C8}, {1, 0xC03080, 0xF0D060},
        {1, 0xC02020, 0xF0C030}, {2, 0x8A5A30, 0x5A3818}, {3, 0x8A5A30, 0xA0A8B0}, {3, 0xA0A8B0, 0x707880},
        {3, 0xE0C050, 0xA08020}, {3, 0xA0A8B0, 0x3050C0}, {4, 0xB0B8C8, 0x707888}, {4, 0xF0F0F8, 0xC0C0D0},
        {4, 0x404050, 0x202028}, {4, 0x4060C0, 0x203880}, {4, 0xF0C840, 0xA08020}, {4, 0xB0F0FF, 0x60C0E0},
        {4, 0x686058, 0x403830}, {2, 0xD8D0B8, 0xA09880}, {5, 0x7A5030, 0x5A3818}, {5, 0x9A7040, 0x6A4A28},
        {5, 0x3050B0, 0xE0C040}, {5, 0x3A8040, 0xE0C040}, {5, 0xB03030, 0xE0C040}, {5, 0xF0F0F0, 0xE0C040},
        {5, 0x282830, 0x8040A0}, {6, 0xF8F8F8, 0x202020}, {7, 0xA07040, 0x6A4420}};
    const Wear& w = wear[t];
    Image img(32, 32);
    Rgba m = Rgba::hex(w.main), trim = Rgba::hex(w.trim);
    img.fillRect(kTorsoX, kTorsoY, kTorsoW, kTorsoH, m);
    // Dresses and skins are sleeveless. Robes add their own full-length sleeves below.
    bool sleeves = w.kind != 1 && w.kind != 7;
    if (sleeves)
        img.fillRect(kTorsoX - 2, kTorsoY, 2, 5, m), img.fillRect(kTorsoX + kTorsoW, kTorsoY, 2, 5, m);
    switch (w.kind) {
        case 0:  // shirt and vest
            // Two trim columns at each torso edge make the open vest over the shirt.
            img.fillRect(kTorsoX, kTorsoY, 2, kTorsoH, trim),
                img.fillRect(kTorsoX + 6, kTorsoY, 2, kTorsoH, trim);
            break;
        case 1:  // a dress down to the ankles
            // The dress widens from row 22 to row 29, like the skirt in bottom, and ends in a trim
            // hem.
            for (int y = 0; y < 8; ++y)
                img.fillRect(12 - y / 2, 22 + y, 8 + y, 1, y == 7 ? trim : m);
            img.fillRect(kTorsoX, kTorsoY + 3, kTorsoW, 1, trim);
            break;
        case 2:  // leather with a belt
            img.fillRect(kTorsoX, kTorsoY + 5, kTorsoW, 1, trim);
            img.set(15, kTorsoY + 5, Rgba::hex(0xE0C040));
            break;
        case 3:  // chain: a dithered ring pattern
            // The loop reaches one row below the torso and two columns past each side, so sleeves
            // are dithered too. Only opaque pixels with odd x + y take the trim colour.
            for (int y = kTorsoY; y < kTorsoY + kTorsoH + 1; ++y)
                for (int x = kTorsoX - 2; x < kTorsoX + kTorsoW + 2; ++x)
                    if (img.get(x, y).a && (x + y) % 2)
                        img.set(x, y, trim);
            img.fillRect(kTorsoX, kTorsoY + kTorsoH, kTorsoW, 1, trim);
            break;
        case 4:  // plate: a breastplate with a shine and pauldrons
            img.fillRect(kTorsoX + 1, kTorsoY + 1, 2, 3, shade(m, 1.3));
            // The pauldrons start one row above the torso and reach one column past the sleeves on
            // each side.
            img.fillRect(kTorsoX - 3, kTorsoY - 1, 4, 3, trim),
                img.fillRect(kTorsoX + kTorsoW - 1, kTorsoY - 1, 4, 3, trim);
            img.fillRect(kTorsoX, kTorsoY + kTorsoH - 1, kTorsoW, 1, trim);
            break;
        case 5:  // a robe to the feet with long sleeves
            for (int y = 0; y < 8; ++y)
                img.fillRect(12 - y / 3, 22 + y, 8 + 2 * (y / 3), 1, m);
            img.fillRect(kTorsoX - 2, kTorsoY, 2, 7, m), img.fillRect(kTorsoX + kTorsoW, kTorsoY, 2, 7, m);
            img.fillRect(15, kTorsoY, 2, 15, trim);
            break;
        case 6:  // a fighter's gi with a black belt
            img.fillRect(kTorsoX, kTorsoY + 5, kTorsoW, 1, trim);
            img.line(kTorsoX + 1, kTorsoY, 16, kTorsoY + 4, shade(m, 0.8));
            img.fillRect(12, 22, 8, 5, m);
            break;
        default:  // an animal skin over one shoulder
            // The torso fill from above is cleared. The skin band then steps one column right
            // every two rows, from column 12 on row 15 to 15 on row 22.
            img.fillRect(kTorsoX, kTorsoY, kTorsoW, kTorsoH, {});
            for (int y = 0; y < 8; ++y)
                img.fillRect(kTorsoX + y / 2, kTorsoY + y, 6, 1, m);
            img.set(kTorsoX + 2, kTorsoY + 3, trim), img.set(kTorsoX + 5, kTorsoY + 5, trim);
            break;
    }
    return finish(img);
}

Image beard(int b) {
    Image img(32, 32);
    // Option 1 is red, 3 is dark, and 0 and 2 are grey. Options 2 and 3 are long.
    Rgba c = Rgba::hex(b == 1 ? 0xB04A20 : b == 3 ? 0x302018 : 0xB8B8B0);
    bool lng = b >= 2;
    // Sideburns on columns 12 and 20, a jaw band below the mouth, and a moustache on row 12 over
    // the nose pixel.
    img.fillRect(12, 11, 1, 3, c), img.fillRect(20, 11, 1, 3, c);
    img.fillRect(13, 13, 7, lng ? 3 : 2, c);
    if (lng)
        img.fillRect(14, 16, 5, 4, c), img.fillRect(15, 20, 3, 2, c);
    img.fillRect(15, 12, 3, 1, c);
    return finish(img);
}

Image hair(int h) {
    Image img(32, 32);
    // One colour per option, indexed by h, so the table length matches the layer's 10 options.
    static const uint32_t colours[10] = {0x6A4020, 0xB04A20, 0x3A2818, 0x504030, 0xC05020,
                                         0xE8C850, 0x6A4020, 0x402818, 0x201818, 0x181820};
    Rgba c = Rgba::hex(colours[h]);
    // Every style starts with the crown and the side locks. Options 0 and 1 fall to the default
    // and add a fringe.
    ellipse(img, kHeadX, kHeadY - 2.5, 5, 3, c);  // the crown
    img.fillRect(11, 7, 2, 3, c), img.fillRect(20, 7, 2, 3, c);
    switch (h) {
        case 2:
        case 4:
        case 5:  // long hair to the shoulders
            img.fillRect(10, 7, 3, 10, c), img.fillRect(20, 7, 3, 10, c);
            break;
        case 3:
            break;  // short hair: the crown only
        case 6:     // pigtails
            img.fillRect(8, 9, 3, 6, c), img.fillRect(22, 9, 3, 6, c);
            break;
        case 7:  // a ponytail
            img.fillRect(20, 5, 3, 3, c), img.fillRect(22, 7, 2, 8, c);
            break;
        case 8:  // a topknot
            ellipse(img, 16, 2.5, 2, 2, c);
            break;
        case 9:  // sleek elf hair, long and dark
            img.fillRect(10, 6, 3, 12, c), img.fillRect(20, 6, 3, 12, c);
            img.set(16, 5, Rgba::hex(0x5050A0));
            break;
        default:  // a fringe
            img.fillRect(13, 6, 6, 1, c);
            break;
    }
    // Leave the face free.
    for (int y = 8; y < 15; ++y)
        for (int x = 13; x < 20; ++x)
            img.set(x, y, {});
    return finish(img);
}

Image hat(int h) {
    Image img(32, 32);
    // The helmet dome and its band: two rows for an open helmet, six for a full one. A full helmet
    // clears the face, then adds a dark visor slit on row 9. The nose guard drawn after it covers
    // the slit's middle.
    auto helm = [&](Rgba c, bool full) {
        ellipse(img, kHeadX, 7, 5.5, 4, c);
        img.fillRect(10, 7, 13, full ? 6 : 2, c);
        if (full) {
            for (int y = 8; y < 13; ++y)
                for (int x = 13; x < 20; ++x)
                    img.set(x, y, {});
            img.fillRect(13, 9, 7, 1, shade(c, 0.5));
            img.fillRect(15, 8, 3, 5, c);
        }
        // The highlight rim goes on last, so it lies over the band and the side guards.
        img.fillRect(10, 7, 13, 1, shade(c, 1.3));
    };
    switch (h) {
        case 0:  // feather hat
            img.fillRect(9, 6, 15, 2, Rgba::hex(0x3A6A30)),
                ellipse(img, 16, 4.5, 4.5, 2.5, Rgba::hex(0x3A6A30));
            img.line(19, 5, 24, 0, Rgba::hex(0xE03030)), img.line(20, 5, 25, 1, Rgba::hex(0xF06060));
            break;
        case 1:  // straw hat
            img.fillRect(7, 6, 19, 2, Rgba::hex(0xE8C860)),
                ellipse(img, 16, 4.5, 4, 2.5, Rgba::hex(0xE8C860));
            img.fillRect(12, 5, 9, 1, Rgba::hex(0xB03030));
            break;
        case 2:  // chain hood
            helm(Rgba::hex(0xA0A8B0), false);
            img.fillRect(10, 7, 3, 8, Rgba::hex(0xA0A8B0)), img.fillRect(20, 7, 3, 8, Rgba::hex(0xA0A8B0));
            img.fillRect(12, 14, 9, 2, Rgba::hex(0xA0A8B0));
            // The same odd x + y dither as chain mail in top, over the hood's area.
            for (int y = 3; y < 16; ++y)
                for (int x = 10; x < 23; ++x)
                    if (img.get(x, y).a && (x + y) % 2)
                        img.set(x, y, Rgba::hex(0x707880));
            break;
        case 3:  // ninja hood and mask
            // The hood is slightly larger than the head ellipse (5 by 5.5 against 4.5 by 5), and
            // row 10, the eye row, is cleared as the mask slit.
            ellipse(img, kHeadX, kHeadY, 5, 5.5, Rgba::hex(0x282830));
            for (int x = 13; x < 20; ++x)
                img.set(x, 10, {});
            img.fillRect(21, 8, 3, 1, Rgba::hex(0x282830));
            break;
        case 4:
            ellipse(img, kHeadX, 6.5, 5, 3, Rgba::hex(0x4A3A30));
            break;  // skull cap
        case 5:
            helm(Rgba::hex(0xA8B0C0), true);
            break;  // full helm
        case 6:     // plumed helm
            helm(Rgba::hex(0xA8B0C0), true);
            ellipse(img, 16, 1.5, 2, 2, Rgba::hex(0xD03030)), img.fillRect(15, 2, 3, 2, Rgba::hex(0xD03030));
            break;
        case 7:  // horned helm
            helm(Rgba::hex(0x8A8A98), false);
            img.fillRect(8, 3, 2, 4, Rgba::hex(0xF0E8D0)), img.fillRect(23, 3, 2, 4, Rgba::hex(0xF0E8D0));
            break;
        case 8:  // fancy helm
            helm(Rgba::hex(0xE0C050), true);
            img.set(16, 3, Rgba::hex(0x40A0F0)), img.set(16, 4, Rgba::hex(0x40A0F0));
            break;
        case 9:
        case 10: {  // wizard hats
            Rgba c = Rgba::hex(h == 9 ? 0x6A3090 : 0x3050B0);
            img.fillRect(9, 6, 15, 2, c);
            for (int y = 0; y < 7; ++y)
                img.fillRect(14 - y / 2 + (6 - y) / 3, y, 4 + y, 1, c);
            img.set(15, 3, Rgba::hex(0xF0E060));
            break;
        }
        case 11:  // viking
            helm(Rgba::hex(0xA0A0A8), false);
            img.fillRect(8, 4, 2, 4, Rgba::hex(0xF0E8D0)), img.fillRect(23, 4, 2, 4, Rgba::hex(0xF0E8D0));
            img.fillRect(7, 3, 2, 2, Rgba::hex(0xF0E8D0)), img.fillRect(24, 3, 2, 2, Rgba::hex(0xF0E8D0));
            img.fillRect(15, 3, 3, 8, Rgba::hex(0xC0C0C8));
            break;
        case 12:  // crown
            img.fillRect(11, 3, 11, 3, Rgba::hex(0xF0C830));
            for (int i = 0; i < 4; ++i)
                img.set(11 + i * 3 + (i > 1 ? 1 : 0), 2, Rgba::hex(0xF0C830));
            img.set(16, 4, Rgba::hex(0xE03030));
            break;
        default:  // sarcophagus headdress, striped gold and blue
            ellipse(img, kHeadX, 6.5, 5.5, 3.5, Rgba::hex(0xE0C040));
            img.fillRect(9, 7, 4, 9, Rgba::hex(0xE0C040)), img.fillRect(20, 7, 4, 9, Rgba::hex(0xE0C040));
            // Blue stripes on every other row from 5 to 15. The face is then cleared as in hair.
            for (int y = 5; y < 16; y += 2)
                img.fillRect(9, y, 15, 1, Rgba::hex(0x3050B0));
            for (int y = 8; y < 15; ++y)
                for (int x = 13; x < 20; ++x)
                    img.set(x, y, {});
            break;
    }
    return finish(img);
}

// An object held in a hand: outside art fitted to a size and placed with its lower
// corner on the hand; the right hand's picture is mirrored so it leans outward.
Image held(Context& ctx, const std::string& name, int size, bool rightHand, const Image& drawnArt = {}) {
    // Art passed in is used as given; otherwise the named tile is fetched from the sources.
    Image art = drawnArt.empty() ? ctx.sources.rltile(name) : drawnArt;
    Image img(32, 32);
    if (art.empty()) {
        // With no art the part is a placeholder beside the hand, and the size is passed on to it.
        placeholder(img, rightHand ? 2 : 20, 14, 10, 10, uint32_t(size));
        return img;
    }
    Image f = drawn::fit(art, size);
    if (rightHand)
        f = f.mirrored();
    // The picture's lower-right pixel lands at (12, 24), two past the hand; a size of 10 puts its
    // top-left at (3, 15).
    if (rightHand)
        img.blit(f, kHandRX + 3 - size, kHandRY + 3 - size);
    else
        img.blit(f, kHandLX - 1, kHandRY + 3 - size);
    // Only outlined, not sent through finish, so outside art keeps its own shading.
    img.outline(kOutline);
    return img;
}

Image rightHand(Context& ctx, int i) {
    static const char* tiles[25] = {"item/weapon/club",
                                    "item/weapon/dagger",
                                    "item/weapon/long_sword1",
                                    "item/weapon/ranged/shortbow1",
                                    "item/weapon/ranged/hand_crossbow",
                                    "item/weapon/ranged/longbow2",
                                    "item/weapon/hand_axe1",
                                    "item/weapon/war_axe1",
                                    "item/weapon/broad_axe1",
                                    "item/weapon/mace_large1",
                                    "item/weapon/flail1",
                                    "item/weapon/dire_flail1",
                                    "item/weapon/spear1",
                                    "item/weapon/scythe1",
                                    "item/weapon/halberd1",
                                    "item/weapon/trident1",
                                    "item/weapon/quarterstaff",
                                    "item/staff/staff05",
                                    "item/staff/staff08",
                                    "item/misc/misc_lantern",
                                    "item/misc/misc_fan",
                                    "effect/flame1",
                                    "effect/zap1",
                                    "effect/sting0",
                                    "mon/undead/flying_skull"};
    // Each entry is the square size the matching tile above is fitted to, in the same order.
    static const int sizes[25] = {14, 10, 16, 16, 14, 18, 12, 15, 15, 15, 15, 16, 20,
                                  20, 20, 20, 20, 20, 20, 10, 11, 10, 12, 8,  10};
    return held(ctx, tiles[i], sizes[i], true);
}

Image leftHand(Context& ctx, int i) {
    static const char* tiles[10] = {"item/armour/shields/buckler1",
                                    "item/armour/shields/kite_shield2",
                                    "item/armour/shields/kite_shield1",
                                    "item/armour/shields/tower_shield2",
                                    "item/weapon/dagger2",
                                    "item/misc/misc_lantern",
                                    "",
                                    "item/book/red",
                                    "effect/zap3",
                                    "effect/magic_dart1"};
    static const int sizes[10] = {10, 12, 13, 14, 10, 10, 12, 9, 12, 8};
    // Option 6 has no tile name; it takes the drawn torch, so no tile is looked up.
    if (i == 6)
        return held(ctx, "", sizes[i], false, drawn::named("torch"));
    return held(ctx, tiles[i], sizes[i], false);
}

Image behind(int i) {
    Image img(32, 32);
    if (i == 0) {  // a cloak hanging behind the body
        // The cloak starts on row 14 and widens downward. Row 0 spans columns 11 to 20 and row 14
        // spans 8 to 24.
        for (int y = 0; y < 15; ++y)
            img.fillRect(11 - y / 4, 14 + y, 10 + y / 2, 1, Rgba::hex(0x802030));
        return finish(img);
    }
    if (i == 1) {  // feathered wings
        // Eight feathers per side, stepping outward from column 22 or 9. Each one starts a row
        // lower and is a row shorter than the last.
        for (int side : {-1, 1})
            for (int k = 0; k < 8; ++k)
                img.fillRect(16 + side * (6 + k) - (side < 0 ? 1 : 0), 8 + k, 2, 12 - k,
                             Rgba::hex(k % 2 ? 0xF0F0F8 : 0xD0D4E0));
        return finish(img);
    }
    // Returned without finish, so the glow gets no shading or outline.
    glow(img, 16, 16, 16, Rgba::hex(0xFFF0A0), 0.9);  // glow: a light around the figure
    return img;
}

}  // namespace

std::vector<Image> customParts(Context& ctx) {
    // The layers in sheet order, each with how many options it offers.
    struct Layer {
        int options;
        std::function<Image(Context&, int)> draw;
    };
    // Lambdas fit the layer functions that need no Context to the shared signature; the hand
    // functions already match it. Each count must equal the option range its function handles.
    const Layer layers[] = {{3, [](Context&, int i) { return behind(i); }},
                            {18, [](Context&, int i) { return race(i); }},
                            {16, [](Context&, int i) { return bottom(i); }},
                            {27, [](Context&, int i) { return top(i); }},
                            {4, [](Context&, int i) { return beard(i); }},
                            {10, [](Context&, int i) { return hair(i); }},
                            {14, [](Context&, int i) { return hat(i); }},
                            {25, rightHand},
                            {10, leftHand}};
    std::vector<Image> parts;
    // The base is part 0. Each layer's option i then follows all earlier layers: hair 0 is part 1
    // + 3 + 18 + 16 + 27 + 4 = 69. The counts add to 127, for 128 parts in all.
    parts.push_back(base());
    for (const Layer& layer : layers)
        for (int i = 0; i < layer.options; ++i)
            parts.push_back(layer.draw(ctx, i));
    return parts;
}

}  // namespace ysmar::art

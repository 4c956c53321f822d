// Terrain pictures of the core sheet: the plain tiles (ground, wall faces, objects) and the
// auto-tiles. An auto-tile is a 64-by-96 graphic of six 32-pixel cells in reading order:
// an isolated patch, the inner corners, then a 2-by-2 block of an outlined area; the game
// picks one 16-pixel quarter of these for each corner of a cell from its neighbours.
#include <cmath>
#include <sstream>

#include "Drawn.h"
#include "Paint.h"
#include "Terrain.h"

namespace ysmar::art {

namespace {

using namespace paint;

Image noiseTexture(uint32_t colour, uint32_t seed) {
    Image t(32, 32, Rgba::hex(colour));
    speckle(t, 0, 0, 32, 32, seed, 0.15, 3);
    return t;
}

Image canopy() {
    Image t(32, 32, Rgba::hex(0x1E4A1C));
    for (int i = 0; i < 9; ++i) {
        double x = (i * 11) % 32, y = (i * 7 + (i / 3) * 5) % 32;
        for (int ox = -32; ox <= 32; ox += 32)
            for (int oy = -32; oy <= 32; oy += 32) {
                t.disc(x + ox, y + oy, 6, Rgba::hex(0x2A6226));
                t.disc(x + ox - 2, y + oy - 2, 3.5, Rgba::hex(0x3A7A30));
            }
    }
    return t;
}

Image cloudTexture() {
    Image t(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t.set(x, y,
                  ditherMix(Rgba::hex(0xFFFFFF), Rgba::hex(0xD8E4F0), fbm(x / 8.0, y / 8.0, 4, 77, 3), x, y,
                            4));
    return t;
}

Image planks(bool gold) {
    Image t(32, 32);
    Rgba wood = gold ? Rgba::hex(0xE0C060) : Rgba::hex(0x9A6A38);
    for (int y = 0; y < 32; ++y) {
        Rgba c = (y % 8 == 7) ? shade(wood, 0.55) : (y % 8 == 0 ? shade(wood, 1.2) : wood);
        t.fillRect(0, y, 32, 1, c);
    }
    for (int y = 0; y < 32; y += 8)
        t.set(4 + (y * 3) % 24, y + 3, shade(wood, 0.6));
    return t;
}

}  // namespace

Terrain::Terrain(Context& ctx) : ctx_(ctx) {
    for (const auto& line : readList(ctx.lists / "tile-roles.txt")) {
        std::istringstream in(line);
        std::string role, rec;
        in >> role >> rec;
        if (!rec.empty())
            roles_[role] = rec;
    }
}

Image Terrain::texture(const std::string& source, uint32_t seed) {
    if (source.empty() || source == "-")
        return {};
    if (source == "draw:snow" || source == "draw:snow2")
        return drawTileArt(source.substr(5), 32, 32, seed);  // the snow ground, as the tile art draws it
    if (source == "draw:sky")
        return Image(32, 32, Rgba::hex(0x74A0C0));
    if (source == "draw:canopy")
        return canopy();
    if (source == "draw:cloud" || source == "draw:cloudwall")
        return cloudTexture();
    if (source == "draw:planks")
        return planks(false);
    if (source == "draw:goldplanks")
        return planks(true);
    Image t = ctx_.sources.rltile(source);
    if (!t.empty())
        return t;
    return noiseTexture(0x606060 + (seed % 7) * 0x101010, seed);
}

Image Terrain::face(const std::string& tex, const std::string& part, const std::string& half, uint32_t seed) {
    // A wall seen from the front: the texture, darkened towards the floor, with a lit top
    // edge on the upper half and a shadow line at the foot of the lower half. The ends of a
    // wall get a dark side.
    Image t = texture(tex, seed);
    Image img(32, 32);
    bool upper = half == "upper";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double depth = (upper ? y : 32 + y) / 64.0;
            img.set(x, y, shade(t.get(x, y), 1.05 - 0.45 * depth));
        }
    if (upper) {
        img.fillRect(0, 0, 32, 2, shade(t.get(8, 8), 1.35));
        img.fillRect(0, 2, 32, 1, shade(t.get(8, 8), 0.5));
    } else {
        img.fillRect(0, 29, 32, 3, Rgba::hex(0x000000, 110), true);
    }
    bool left = part == "single" || part == "left", right = part == "single" || part == "right";
    if (left)
        img.fillRect(0, 0, 2, 32, Rgba::hex(0x000000, 120), true);
    if (right)
        img.fillRect(30, 0, 2, 32, Rgba::hex(0x000000, 160), true);
    if (part == "var") {
        Rng rng(seed);
        for (int i = 0; i < 4; ++i)
            img.fillRect(4 + rng.below(22), 6 + rng.below(20), 3, 1, Rgba::hex(0x000000, 90), true);
    }
    if (part == "special" && !upper) {
        // An opening at the foot of the wall.
        img.fillRect(10, 12, 12, 20, Rgba::hex(0x100808));
        img.disc(16, 12, 6, Rgba::hex(0x100808));
    }
    return img;
}

namespace {

// Splits "a:b:c" at colons, keeping "draw:NAME" parts together.
std::vector<std::string> splitRecipe(const std::string& r) {
    std::vector<std::string> parts;
    std::string cur;
    std::istringstream in(r);
    while (std::getline(in, cur, ':')) {
        if (!parts.empty() && parts.back() == "draw")
            parts.back() += ":" + cur;
        else
            parts.push_back(cur);
    }
    return parts;
}

bool endsWith(const std::string& s, const std::string& t) {
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

Image Terrain::recipe(const std::string& r, int w, int h, uint32_t seed) {
    if (r.rfind("draw:", 0) == 0)
        return drawTileArt(r.substr(5), w, h, seed);
    if (r.rfind("trunk:", 0) == 0 || r.rfind("plinth:", 0) == 0) {
        bool tree = r[0] == 't';
        Image top = ctx_.sources.rltile(r.substr(r.find(':') + 1));
        Image img(32, 64);
        if (tree) {
            img.fillRect(13, 26, 6, 36, Rgba::hex(0x5A3A20));
            img.fillRect(13, 26, 2, 36, Rgba::hex(0x7A5030));
            img.fillRect(17, 26, 2, 36, Rgba::hex(0x402818));
            img.fillRect(10, 60, 12, 2, Rgba::hex(0x402818));
        } else {
            img.fillRect(5, 40, 22, 22, Rgba::hex(0x8A8478));
            img.fillRect(5, 40, 22, 2, Rgba::hex(0xB0AA9C));
            img.fillRect(3, 58, 26, 4, Rgba::hex(0x6A655C));
            img.fillRect(24, 42, 3, 16, Rgba::hex(0x6A655C));
        }
        if (top.empty())
            placeholder(img, 4, 2, 24, 28, seed);
        else
            img.blit(top, 0, tree ? 0 : 10);
        img.outline({24, 16, 12, 255});
        return img;
    }
    if (r.rfind("big:", 0) == 0) {
        Image small = recipe(r.substr(4), 32, 32, seed);
        return small.scaledNearest(w, h);
    }
    Image t = ctx_.sources.rltile(r);
    if (t.empty()) {
        t = Image(w, h);
        placeholder(t, 0, 0, w, h, seed);
        return t;
    }
    return (t.width() == w && t.height() == h) ? t : t.scaledNearest(w, h);
}

Image Terrain::plainTile(const TileRecord& rec, uint32_t seed) {
    if (!rec.picture.empty() && rec.picture.rfind("draw:", 0) != 0) {
        Image t = ctx_.sources.rltile(rec.picture);
        if (!t.empty())
            return t.width() == 32 && t.height() == 32 ? t : t.scaledNearest(32, 32);
    }
    const std::string& role = rec.role;
    auto exact = roles_.find(role);
    if (exact != roles_.end())
        return recipe(exact->second, 32, 32, seed);

    // A wall face: REGION-face-PART-HALF.
    auto at = role.find("-face-");
    if (at != std::string::npos) {
        auto tex = roles_.find(role.substr(0, at + 5));
        std::string rest = role.substr(at + 6);
        std::string half = endsWith(rest, "-top") ? "upper" : "lower";
        std::string part = rest.substr(0, rest.rfind('-'));
        if (part == "middle")
            part = "mid";
        if (part == "middle-alt")
            part = "var";
        std::string t = tex != roles_.end() && tex->second.size() > 5 ? tex->second.substr(5) : "";
        return face(t, part, half, seed);
    }

    // A cell of a multi-cell object: the whole object is drawn once and cut.
    struct Cut {
        const char* suffix;
        int col, row;  // col: 0 left, 1 middle, 2 right
    };
    static const Cut cuts[] = {{"-top-left", 0, 0},     {"-top-right", 2, 0}, {"-bottom-left", 0, 1},
                               {"-bottom-right", 2, 1}, {"-top", 1, 0},       {"-bottom", 1, 1}};
    for (const auto& c : cuts) {
        std::string suffix = c.suffix;
        if (!endsWith(role, suffix))
            continue;
        std::string base = role.substr(0, role.size() - suffix.size());
        auto found = roles_.find(base);
        if (found == roles_.end())
            break;
        bool wide = rec.placement == "HRECT";
        bool corners = suffix.find("left") != std::string::npos || suffix.find("right") != std::string::npos;
        int cols = wide ? 3 : corners ? 2 : 1;
        int col = wide ? c.col : corners ? c.col / 2 : 0;
        auto cached = groups_.find(base);
        if (cached == groups_.end())
            cached = groups_.emplace(base, recipe(found->second, 32 * cols, 64, seed)).first;
        return cached->second.crop(col * 32, c.row * 32, 32, 32);
    }
    // Anything else (cliff rings, the stairs through them...): drawn by the role's name.
    return drawTileArt(role, 32, 32, seed);
}

Image Terrain::autoGraphic(const TileRecord& rec, int frame, uint32_t seed) {
    auto found = roles_.find(rec.role);
    std::vector<std::string> p = splitRecipe(found != roles_.end() ? found->second : "");
    if (p.size() != 4 || p[0] != "auto")
        return {};
    return autoShape(p[1], p[2], p[3], frame, seed);
}

// The shape of an auto-tile over its 64-by-96 graphic: for each pixel, how far inside the
// tile's own area it lies (negative = outside), from which the fill, rim and outline
// follow. The isolated patch is a rounded square inset from its cell; the inner-corner
// cell is full but for notches at its corners; the 2-by-2 block is one rounded area whose
// border lies on the block's outer edge.
static double inside(int x, int y, double inset, double radius) {
    auto roundRect = [&](double px, double py, double x0, double y0, double x1, double y1) {
        double cx = std::clamp(px, x0 + radius, x1 - radius), cy = std::clamp(py, y0 + radius, y1 - radius);
        double d = std::hypot(px - cx, py - cy);
        double edge = std::min({px - x0, x1 - px, py - y0, y1 - py});
        if (d > 0 && (px < x0 + radius || px > x1 - radius) && (py < y0 + radius || py > y1 - radius))
            return radius - d;
        return edge;
    };
    double px = x + 0.5, py = y + 0.5;
    if (y < 32 && x < 32)
        return roundRect(px, py, inset, inset, 32 - inset, 32 - inset);
    if (y < 32) {
        // Inner corners: outside only within a quarter circle at each corner of the cell.
        double lx = px - 32, best = 1e9;
        for (double cx : {0.0, 32.0})
            for (double cy : {0.0, 32.0})
                best = std::min(best, std::hypot(lx - cx, py - cy) - inset);
        return best;
    }
    return roundRect(px, py - 32, inset, inset, 64 - inset, 64 - inset);
}

Image Terrain::autoShape(const std::string& fill, const std::string& base, const std::string& shape,
                         int frame, uint32_t seed) {
    Image g(64, 96);
    Image f = texture(fill, seed), b = texture(base, seed + 1);
    bool water = shape == "water" || shape == "lava";
    double inset = shape == "patch" ? 5 : shape == "wall" ? 3 : shape == "bridge" ? 4 : 4;
    double radius = shape == "wall" ? 4 : 8;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            // The ground underneath, at its own position in the cell so neighbours join.
            if (!b.empty())
                g.set(x, y, b.get(x % 32, y % 32));
            double d = inside(x, y, inset, radius);
            if (shape == "patch") {
                // A soft, dithered edge so details melt into the ground.
                double n = (fbm(x / 4.0, y / 4.0, 0, seed, 2) - 0.5) * 5;
                if (d + n > bayer(x, y) * 2) {
                    Rgba c = f.get(x % 32, y % 32);
                    if (c.a)
                        g.set(x, y, c);
                }
                continue;
            }
            if (d < 0)
                continue;
            int tx = x % 32, ty = y % 32;
            if (water) {
                // Animated frames slide the texture and shift the ripples.
                tx = (tx + frame * 4) % 32;
                ty = (ty + (frame == 1 ? 1 : 0)) % 32;
            }
            Rgba c = f.get(tx, ty);
            if (water && frame > 0)
                c = shade(c, 1.0 + 0.06 * std::sin((x + y) / 3.0 + frame * 2.1));
            if (shape == "wall") {
                // Raised: a lit rim on the upper left, a dark side on the lower right.
                if (d < 1)
                    c = Rgba::hex(0x181410);
                else if (d < 3)
                    c = shade(c, 1.25);
            } else if (water) {
                if (d < 1)
                    c = shape == "lava" ? Rgba::hex(0x301008) : Rgba::hex(0x203048);
                else if (d < 2.5)
                    c = shape == "lava" ? Rgba::hex(0xFFB040) : Rgba::hex(0xD0F0FF);
                else if (d < 4)
                    c = shade(c, 1.2);
            } else if (shape == "cloud") {
                if (d < 1.5)
                    c = Rgba::hex(0xB8C8D8);
            } else if (shape == "bridge") {
                if (d < 2)
                    c = Rgba::hex(0x402810);
            }
            if (c.a)
                g.set(x, y, c);
        }
    if (shape == "bridge") {
        // Rope posts at the block's corners.
        for (int cx : {5, 58})
            for (int cy : {37, 90})
                g.fillRect(cx - 1, cy - 1, 3, 3, Rgba::hex(0x2A1808));
    }
    return g;
}

}  // namespace ysmar::art

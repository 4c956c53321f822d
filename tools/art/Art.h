#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"
#include "Sources.h"

namespace ysmar::art {

// A small deterministic generator (xorshift), so every build draws the same pictures.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        s_ ^= s_ << 13, s_ ^= s_ >> 7, s_ ^= s_ << 17;
        return s_;
    }
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t s_;
};

// Value noise in [0, 1], tileable with the given period.
double noise2(double x, double y, int period, uint32_t seed);
double fbm(double x, double y, int period, uint32_t seed, int octaves = 4);

// What every picture builder gets.
struct Context {
    Sources& sources;
    std::filesystem::path out;     // the data/ folder
    std::filesystem::path lists;   // content/art: the hand-made lists of tile names
    std::filesystem::path font;    // the bitmap font file for FreeType
    std::filesystem::path tables;  // content/tables: the data tables, for the sheet layout
};

// Draws a clear placeholder: a framed box with a diagonal, in a colour picked from a key.
void placeholder(Image& img, int x, int y, int w, int h, uint32_t key);

// Reads a list file: one entry a line, '#' starts a comment, blank lines skipped.
std::vector<std::string> readList(const std::filesystem::path& file);

bool buildFont(Context& ctx);
bool buildCore(Context& ctx);
bool buildScreens(Context& ctx);
bool buildPortraits(Context& ctx);
bool buildBackgrounds(Context& ctx);
bool buildMap(Context& ctx);
bool buildSmallImages(Context& ctx);  // shops, ui-bg, thumb, torch-light, disco, noise
std::string licenceText(const Context& ctx);

bool save(const Context& ctx, const Image& img, const std::string& name);

}  // namespace ysmar::art

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ysmar {

// The root of the game: the display object that holds the scaled view and, in its statics,
// the whole game state and the helpers every screen uses.
class Main {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 224;
    static constexpr int TILE_SIZE = 32;
    static constexpr int HALF_TILE = 16;
    static constexpr int ATTR_ST = 8;
    static constexpr int MISC_ST = 36;
    static constexpr int FOLLOWER_ST = 48;
    static constexpr int VERSION = 13;
    static constexpr std::uint32_t LINK_COLOR = 0xFFE981;
    static constexpr std::uint32_t GREY_COLOR = 0x666666;

    // --- Utilities -------------------------------------------------------------------

    // Weighted random choice over cumulative weights: the first index whose cumulative
    // weight reaches r x total. A negative r draws one from the platform's random source.
    static int drawCDF(std::span<const double> cdf, double r = -1);
    // In-place shuffle drawing from the platform's random source.
    template <typename T>
    static void shuffle(std::vector<T>& array) {
        std::size_t n = array.size();
        while (n > 1) {
            auto d = static_cast<std::size_t>(uniform() * static_cast<double>(n));
            --n;
            std::swap(array[n], array[d]);
        }
    }
    static bool containsInt(std::span<const int> array, int value);
    // -1, 0 or 1 by the order of the lower-case forms.
    static int compareStr(std::string_view a, std::string_view b);
    // 999, 1K, 3M.
    static std::string noCommas(long long n);
    // 1,234 (and 1,235K from a million on).
    static std::string addCommas(long long n);
    // 3.0
    static std::string oneDecimal(double x);
    static std::uint32_t getColor(std::uint32_t rgb, int alpha) {
        return (rgb & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha & 0xff) << 24);
    }
    static std::uint32_t getTransparent() { return 0; }
    static bool isLobby() { return false; }
    static void _trace(std::string_view) {}

    // The platform's uniform random number in [0, 1).
    static double uniform();
};

}  // namespace ysmar

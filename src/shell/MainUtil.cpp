// The small stateless helpers of Main used across the game.
#include "shell/Main.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ysmar {

// A lower-bound binary search: it finds the first index whose cumulative value is at least r times
// the last entry, so each index is drawn in proportion to its gap. With cdf {1,3,6} and r 0.5 the
// target is 3 and the result is 1. A negative r draws from uniform(). An empty cdf gives 0.
int Main::drawCDF(std::span<const double> cdf, double r) {
    if (r < 0) {
        r = uniform();
    }
    double total = cdf.empty() ? 0.0 : cdf.back();
    double target = r * total;
    std::size_t lo = 0;
    std::size_t count = cdf.size();
    while (count > 0) {
        std::size_t half = count / 2;
        std::size_t mid = lo + half;
        if (target > cdf[mid]) {
            lo = mid + 1;
            count = count - half - 1;
        } else {
            count = half;
        }
    }
    return static_cast<int>(lo);
}

bool Main::containsInt(std::span<const int> array, int value) {
    return std::find(array.begin(), array.end(), value) != array.end();
}

// Compares byte by byte after tolower. When one string is a prefix of the other, the shorter one
// sorts first: ("ab","AB") gives 0 and ("ab","abc") gives -1.
int Main::compareStr(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a[i])));
        auto cb = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Rounds to the nearest thousand or million: 1499 gives "1K", 1500 gives "2K" and 999999 gives
// "1000K". Negative numbers are below 1000, so they print whole.
std::string Main::noCommas(long long n) {
    if (n < 1000) {
        return std::to_string(n);
    }
    if (n < 1000000) {
        return std::to_string(static_cast<long long>(std::floor(n / 1000.0 + 0.5))) + "K";
    }
    return std::to_string(static_cast<long long>(std::floor(n / 1000000.0 + 0.5))) + "M";
}

// From a million up, the amount is first rounded to thousands: 1234567 becomes 1235, printed
// "1,235K". Below a million, 1234 prints "1,234".
std::string Main::addCommas(long long n) {
    // Negative amounts (a loss shown in a report) keep their sign in front of the digits.
    if (n < 0) {
        return "-" + addCommas(-n);
    }
    std::string suffix;
    if (n >= 1000000) {
        n = static_cast<long long>(std::floor(n / 1000.0 + 0.5));
        suffix = "K";
    }
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three, counted from the right.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out + suffix;
}

// Rounds half up to one decimal by adding 0.05 and splitting off the whole part: 2.46 becomes
// 2.51, printed "2.5". A value such as -0.01 prints "0.0" with no minus sign.
std::string Main::oneDecimal(double x) {
    if (x < 0) {
        std::string magnitude = oneDecimal(-x);
        return magnitude == "0.0" ? magnitude : "-" + magnitude;
    }
    double b = x + 0.05;
    double i = std::floor(b);
    double d = std::floor((b - i) * 10);
    return std::to_string(static_cast<long long>(i)) + "." + std::to_string(static_cast<int>(d));
}

}  // namespace ysmar

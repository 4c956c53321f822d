#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A small seeded generator (SplitMix64). Every random choice of the synthesiser goes
// through one of these, so the same recipe always gives the same sound, on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [0, n).
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    bool chance(double p) { return uniform() < p; }

private:
    uint64_t state_;
};

// Stable state-variable filter (topology-preserving transform form). Cutoff in Hz,
// resonance 0 (none) .. 1 (self-oscillation, kept just below).
class Svf {
public:
    void set(double cutoff, double resonance) {
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.49);
        g_ = std::tan(kPi * cutoff / kRate);
        k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.97);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    // Advances one sample; low, band and high pass outputs are read afterwards.
    void tick(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low = v2;
        band = v1;
        high = x - k_ * v1 - v2;
    }
    double low = 0.0, band = 0.0, high = 0.0;

private:
    double g_ = 0.0, k_ = 2.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Band-limiting correction for a step at phase 0 of a naive oscillator (PolyBLEP): keeps
// square and saw waves from aliasing into harsh whistles at high notes.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Equal-power crossfade that closes a loop: the `overlap` samples after `length` fold back
// over the start, so the last sample of the result runs straight into the first.
inline void closeLoop(std::vector<float>& s, size_t length, size_t overlap) {
    if (s.size() < length + overlap)
        s.resize(length + overlap, 0.0f);
    for (size_t i = 0; i < overlap; ++i) {
        const double t = (double(i) + 0.5) / double(overlap);
        const double in = std::sin(0.5 * kPi * t), out = std::cos(0.5 * kPi * t);
        s[i] = float(s[i] * in + s[length + i] * out);
    }
    s.resize(length);
}

// Adds the tail beyond `length` back onto the start (for sounds rendered so that they
// repeat: a reverb or a held note running past the end rings on into the next pass).
inline void wrapTail(std::vector<float>& s, size_t length) {
    for (size_t i = length; i < s.size(); ++i)
        s[i % length] += s[i];
    s.resize(length);
}

}  // namespace sounds

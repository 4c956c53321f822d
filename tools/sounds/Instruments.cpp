/*
 * Synthesises single notes and drum hits into a float buffer at a given sample offset, always
 * adding to what is already there, so callers can layer many sounds into one buffer. renderNote
 * maps an instrument name to a Kind, picks its release time and filters, then runs one per-sample
 * loop; plucked kinds go to a Karplus-Strong string instead. renderDrum does the same for
 * one-letter drum voices. Every random value comes from the caller's Rng, so the order of calls
 * decides the exact result. The buffer is grown with zeros as needed and never shrunk.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace sounds {

namespace {

// Kept in the same order as Kind, because kindOf turns the index in this table straight into a
// Kind.
const char* const kInstruments[] = {"square", "pulse", "triangle", "saw",   "brass", "strings",
                                    "pad",    "flute", "pluck",    "harp",  "bell",  "epiano",
                                    "organ",  "choir", "bass",     "fbass", "sine",  "marimba"};

// Attack-decay-sustain-release level at time t of a note held for `len` seconds.
double adsr(double t, double len, double a, double d, double s, double r) {
    // Level while held: a linear rise over a, a linear fall to s over d, then s. For a=0.005,
    // d=0.15, s=0.6 at t=0.1, x=0.095 gives 1-0.4*(0.095/0.15)=0.747.
    auto held = [&](double x) {
        if (x < a)
            return x / a;
        x -= a;
        if (x < d)
            return 1.0 - (1.0 - s) * (x / d);
        return s;
    };
    if (t < len)
        return held(t);
    const double after = t - len;
    if (after >= r)
        return 0.0;
    // Release starts from the level reached at the moment of release and falls linearly to zero
    // over r, so a note let go mid-attack does not jump.
    return held(len) * (1.0 - after / r);
}

// Only grows, filling with silence; content already present is kept.
void ensure(std::vector<float>& out, size_t size) {
    if (out.size() < size)
        out.resize(size, 0.0f);
}

// One oscillator voice with the usual shapes.
struct Osc {
    // Phase is a fraction of a cycle, kept in [0, 1).
    double phase = 0;
    double square(double inc, double duty) {
        step(inc);
        double s = phase < duty ? 1.0 : -1.0;
        // Two corrections: one at the rising step (phase 0) and one at the falling step, which the
        // fmod shifts so that it falls at phase 0 for polyBlep.
        s += polyBlep(phase, inc);
        s -= polyBlep(std::fmod(phase - duty + 1.0, 1.0), inc);
        return s;
    }
    double saw(double inc) {
        step(inc);
        return 2.0 * phase - 1.0 - polyBlep(phase, inc);
    }
    double triangle(double inc) {
        step(inc);
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    }
    double sine(double inc) {
        step(inc);
        return std::sin(2.0 * kPi * phase);
    }
    // floor, not a single subtraction, so that an increment above one cycle still leaves phase in
    // [0, 1).
    void step(double inc) {
        phase += inc;
        if (phase >= 1.0)
            phase -= std::floor(phase);
    }
};

// Karplus-Strong plucked string: a noise burst circulating in a damped delay line.
void pluck(double hz, double seconds, double velocity, double bright, double ring, Rng& rng,
           std::vector<float>& out, size_t at) {
    // Length is the held time plus the ring, capped at four seconds.
    const double total = std::min(seconds + ring, 4.0);
    const size_t n = size_t(total * kRate);
    ensure(out, at + n);
    const double period = kRate / hz;
    const size_t len = std::max<size_t>(2, size_t(period));
    // Integer delay length plus the leftover fraction, used to interpolate between neighbouring
    // taps.
    const double frac = period - double(len);
    std::vector<double> line(len + 2);
    double lp = 0;
    // The line starts as noise smoothed by a one-pole filter; a lower `bright` gives a darker
    // string.
    for (auto& v : line) {
        lp += bright * (rng.range(-1, 1) - lp);
        v = lp;
    }
    // Loss per pass chosen so that the string falls by 60 dB in about `ring` seconds.
    const double loss = std::pow(0.001, period / (kRate * std::max(ring, 0.2)));
    // 0.001 is -60 dB. Each stored value is multiplied by `loss` once per trip round the line. For
    // 220 Hz, period is about 200.45 samples; with ring 0.9 the exponent is about 0.00505 and loss
    // about 0.966.
    size_t idx = 0;
    double prev = 0;
    for (size_t i = 0; i < n; ++i) {
        const double cur = line[idx];
        const size_t nextIdx = (idx + 1) % line.size();
        const double next = line[nextIdx];
        double v = (cur * (1.0 - frac) + next * frac);
        // Averaging each sample with the one before damps high partials faster than low ones.
        double filtered = 0.5 * (v + prev) * loss;
        prev = v;
        line[idx] = filtered;
        idx = nextIdx;
        double fade = 1.0;
        const double t = double(i) / kRate;
        // The last 50 ms fade to zero, so the cut at `total` makes no click.
        if (t > total - 0.05)
            fade = std::max(0.0, (total - t) / 0.05);
        out[at + i] += float(cur * velocity * fade);
    }
}

}  // namespace

bool isInstrument(const std::string& name) {
    return std::any_of(std::begin(kInstruments), std::end(kInstruments),
                       [&](const char* i) { return name == i; });
}

enum class Kind {
    Square,
    Pulse,
    Triangle,
    Saw,
    Brass,
    Strings,
    Pad,
    Flute,
    Pluck,
    Harp,
    Bell,
    Epiano,
    Organ,
    Choir,
    Bass,
    Fbass,
    Sine,
    Marimba
};

// An unknown name plays as a sine; isInstrument lets callers reject such names first.
Kind kindOf(const std::string& name) {
    for (size_t i = 0; i < std::size(kInstruments); ++i)
        if (name == kInstruments[i])
            return Kind(i);
    return Kind::Sine;
}

void renderNote(const std::string& inst, double midi, double seconds, double velocity, Rng& rng,
                std::vector<float>& out, size_t at) {
    const Kind kind = kindOf(inst);
    const double hz = midiToHz(midi);
    const double inc = hz / kRate;
    const double dt = 1.0 / kRate;

    // Plucked kinds return here: their length comes from the ring time, not the release table
    // below.
    if (kind == Kind::Pluck || kind == Kind::Harp) {
        const bool harp = kind == Kind::Harp;
        pluck(hz, seconds, velocity * (harp ? 0.7 : 0.8), harp ? 0.8 : 0.5, harp ? 2.5 : 0.9, rng, out, at);
        return;
    }

    // Release (ring-out) of each instrument, in seconds.
    double release = 0.1;
    switch (kind) {
        case Kind::Strings:
        case Kind::Choir:
            release = 0.45;
            break;
        case Kind::Pad:
            release = 0.8;
            break;
        case Kind::Bell:
            release = 2.2;
            break;
        case Kind::Marimba:
            release = 0.6;
            break;
        case Kind::Epiano:
            release = 0.25;
            break;
        case Kind::Bass:
        case Kind::Fbass:
            release = 0.06;
            break;
        default:
            break;
    }
    // Rendered length covers the held time plus this instrument's release.
    const size_t n = size_t((seconds + release) * kRate);
    ensure(out, at + n + 1);

    Osc a, b, c, d;
    // Random start phases keep the detuned copies from starting in step. These two draws happen
    // for every non-plucked instrument, so they shift the Rng for later notes even when b and c go
    // unused.
    b.phase = rng.uniform();
    c.phase = rng.uniform();
    Svf f1, f2, f3;
    // Fixed filters are set once; swept ones every 32 samples.
    switch (kind) {
        case Kind::Saw:
            f1.set(std::min(hz * 6.0, 8000.0), 0.2);
            break;
        case Kind::Strings:
            f1.set(3000.0, 0.1);
            break;
        case Kind::Pad:
            f1.set(1100.0, 0.1);
            break;
        case Kind::Flute:
            f1.set(hz * 2.0, 0.5);
            break;
        case Kind::Choir:
            f1.set(700, 0.75);
            f2.set(1150, 0.75);
            f3.set(2600, 0.6);
            break;
        default:
            break;
    }
    double lp = 0;
    // A factor of 7 cents, used above and below the main pitch to thicken the tone.
    const double detune = std::pow(2.0, 7.0 / 1200.0);
    const bool sings = kind == Kind::Square || kind == Kind::Pulse || kind == Kind::Triangle ||
                       kind == Kind::Saw || kind == Kind::Brass || kind == Kind::Flute ||
                       kind == Kind::Choir || kind == Kind::Sine;
    double vib = 1.0;
    // Exponential decays of the struck instruments, kept as running products.
    double e1 = 1.0, e2 = 1.0, k1 = 1.0, k2 = 1.0;
    const auto decay = [&](double a, double b) {
        k1 = std::exp(-dt / a);
        k2 = std::exp(-dt / b);
    };
    if (kind == Kind::Bell)
        decay(0.3, 0.9);
    if (kind == Kind::Epiano)
        decay(0.5, 1.5);
    if (kind == Kind::Marimba)
        decay(0.05, 0.35);

    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        // Vibrato is recomputed every 16 samples. Depth ramps from 0 at 0.25 s to full at 0.55 s,
        // at 0.15 semitone and 5.5 Hz; at t=0.4 it is half depth.
        if (sings && (i & 15) == 0) {
            // Delayed vibrato for the singing instruments.
            const double depth = std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
            vib = depth > 0 ? std::exp2(0.15 / 12.0 * depth * std::sin(2 * kPi * 5.5 * t)) : 1.0;
        }
        double s = 0, env = 0;
        switch (kind) {
            case Kind::Square:
            case Kind::Pulse:
                s = a.square(inc * vib, kind == Kind::Square ? 0.5 : 0.25) * 0.45;
                // A one-pole average that softens the square's edges.
                lp += 0.5 * (s - lp);
                s = lp;
                env = adsr(t, seconds, 0.005, 0.15, 0.6, release);
                break;
            case Kind::Triangle:
                s = a.triangle(inc * vib) * 0.8;
                env = adsr(t, seconds, 0.005, 0.1, 0.85, release);
                break;
            case Kind::Saw:
                f1.tick(a.saw(inc * vib));
                s = f1.low * 0.45;
                env = adsr(t, seconds, 0.01, 0.2, 0.7, release);
                break;
            case Kind::Brass: {
                s = a.saw(inc * vib) + 0.5 * b.saw(inc * vib * detune);
                if ((i & 31) == 0) {
                    // The brass filter opens from 1.5 to 7 times the pitch over 60 ms, then
                    // settles towards 4 times with a 0.15 s decay. Both formulas give 7 at 0.06 s,
                    // so the sweep is continuous; the cutoff is capped at 9 kHz.
                    const double open =
                        t < 0.06 ? 1.5 + 5.5 * t / 0.06 : 4.0 + 3.0 * std::exp(-(t - 0.06) / 0.15);
                    f1.set(std::min(hz * open, 9000.0), 0.15);
                }
                f1.tick(s);
                s = f1.low * 0.35;
                env = adsr(t, seconds, 0.03, 0.2, 0.8, 0.12);
                break;
            }
            case Kind::Strings:
            case Kind::Pad: {
                const bool pad = kind == Kind::Pad;
                // Three saws at -7, 0 and +7 cents; the pad adds a triangle an octave down.
                s = a.saw(inc / detune) + b.saw(inc) + c.saw(inc * detune);
                if (pad)
                    s += 1.5 * d.triangle(inc * 0.5);
                f1.tick(s);
                s = f1.low * (pad ? 0.18 : 0.22);
                env = pad ? adsr(t, seconds, 0.5, 0.5, 0.9, release)
                          : adsr(t, seconds, 0.2, 0.3, 0.85, release);
                break;
            }
            case Kind::Flute: {
                const double x = a.sine(inc * vib);
                // Second and third harmonics are read from the phase already stepped by sine().
                // Filtered noise around twice the pitch adds breath.
                s = x + 0.15 * std::sin(4 * kPi * a.phase) + 0.05 * std::sin(6 * kPi * a.phase);
                f1.tick(rng.range(-1, 1));
                s = (s + 0.25 * f1.band) * 0.6;
                env = adsr(t, seconds, 0.06, 0.1, 0.85, 0.12);
                break;
            }
            case Kind::Bell: {
                // FM bell: modulator at 3.5 times the carrier. The index falls from 3 with a 0.3 s
                // decay (bright strike, mellow tail) while loudness falls with a 0.9 s decay. The
                // carrier phase is read before it is stepped.
                const double index = 3.0 * e1;
                b.step(inc * 3.5);
                s = std::sin(2 * kPi * a.phase + index * std::sin(2 * kPi * b.phase));
                a.step(inc);
                env = e2 * std::min(1.0, t / 0.002);
                if (t > seconds + release - 0.05)
                    env *= std::max(0.0, (seconds + release - t) / 0.05);
                s *= 0.4;
                break;
            }
            case Kind::Epiano: {
                const double index = 1.4 * e1;
                b.step(inc);
                s = std::sin(2 * kPi * a.phase + index * std::sin(2 * kPi * b.phase));
                a.step(inc);
                // Decay 0 is harmless here: with sustain 1, adsr holds full level after the
                // attack, and only e2 fades the note.
                env = e2 * adsr(t, seconds, 0.003, 0.0, 1.0, release);
                s *= 0.5;
                break;
            }
            case Kind::Organ: {
                a.step(inc);
                static const std::array<std::pair<double, double>, 6> bars{
                    {{1, 1.0}, {2, 0.6}, {3, 0.4}, {4, 0.25}, {6, 0.15}, {8, 0.1}}};
                // Drawbar partials 1, 2, 3, 4, 6 and 8. Any partial at or above 0.45 of the rate
                // is skipped: at 4 kHz the 6th (24 kHz) is dropped, the 4th (16 kHz) kept.
                for (auto [h, w] : bars)
                    if (hz * h < kRate * 0.45)
                        s += w * std::sin(2 * kPi * a.phase * h);
                // 6 Hz tremolo of plus or minus 5 percent.
                s *= 0.3 * (1.0 + 0.05 * std::sin(2 * kPi * 6.0 * t));
                env = adsr(t, seconds, 0.01, 0.05, 1.0, release);
                break;
            }
            case Kind::Choir: {
                const double x = a.saw(inc * vib / detune) + b.saw(inc * vib) + c.saw(inc * vib * detune);
                f1.tick(x);
                f2.tick(x);
                f3.tick(x);
                // Three resonant band-passes at fixed vowel formants, weighted so that the lowest
                // one leads.
                s = (f1.band + 0.7 * f2.band + 0.2 * f3.band) * 0.22;
                env = adsr(t, seconds, 0.25, 0.2, 0.9, release);
                break;
            }
            case Kind::Bass:
                // Saw plus a square an octave down. The cutoff falls from 6 times the pitch plus
                // 150 Hz towards 2 times plus 150 Hz, with a 0.12 s decay.
                s = a.saw(inc) + 0.6 * b.square(inc * 0.5, 0.5);
                if ((i & 31) == 0)
                    f1.set(hz * (2.0 + 4.0 * std::exp(-t / 0.12)) + 150.0, 0.25);
                f1.tick(s);
                s = f1.low * 0.5;
                env = adsr(t, seconds, 0.005, 0.25, 0.6, release);
                break;
            case Kind::Fbass:
                s = 0.7 * a.triangle(inc) + 0.5 * std::sin(2 * kPi * a.phase);
                env = adsr(t, seconds, 0.005, 0.4, 0.5, release);
                break;
            case Kind::Marimba:
                a.step(inc);
                // A fourth partial decaying in 0.05 s gives the strike; the body lasts about 0.35
                // s.
                s = std::sin(2 * kPi * a.phase) + 0.2 * e1 * std::sin(2 * kPi * a.phase * 4.0);
                env = e2 * std::min(1.0, t / 0.002);
                if (t > seconds + release - 0.05)
                    env *= std::max(0.0, (seconds + release - t) / 0.05);
                s *= 0.7;
                break;
            default:  // sine
                s = a.sine(inc * vib) * 0.8;
                env = adsr(t, seconds, 0.01, 0.1, 0.9, release);
                break;
        }
        out[at + i] += float(s * env * velocity);
        e1 *= k1;
        e2 *= k2;
    }
}

bool isDrum(char voice) {
    // strchr also matches the string's terminator, so '\0' is excluded explicitly.
    return std::strchr("KSHOCTMUPLZR", voice) != nullptr && voice != '\0';
}

void renderDrum(char voice, double velocity, Rng& rng, std::vector<float>& out, size_t at) {
    // Length per voice in seconds; T, M and U are toms and take the default 0.5.
    double length = 0.3;
    switch (voice) {
        case 'K':
            length = 0.5;
            break;
        case 'S':
            length = 0.35;
            break;
        case 'H':
            length = 0.08;
            break;
        case 'O':
            length = 0.45;
            break;
        case 'C':
            length = 2.0;
            break;
        case 'P':
            length = 1.8;
            break;
        case 'L':
            length = 0.3;
            break;
        case 'Z':
            length = 0.1;
            break;
        case 'R':
            length = 0.08;
            break;
        default:
            length = 0.5;
            break;  // toms
    }
    const size_t n = size_t(length * kRate);
    ensure(out, at + n + 1);
    Svf f1, f2;
    switch (voice) {
        case 'S':
            f1.set(1500, 0.0);
            break;
        case 'H':
        case 'O':
            f1.set(7000, 0.0);
            break;
        case 'Z':
            f1.set(5500, 0.0);
            break;
        case 'C':
            f1.set(4000, 0.0);
            f2.set(9000, 0.3);
            break;
        case 'L':
            f1.set(1200, 0.4);
            break;
        default:
            break;
    }
    double phase = 0;
    const double dt = 1.0 / kRate;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        double s = 0;
        switch (voice) {
            case 'K': {
                // The kick's pitch drops from 150 Hz to 45 Hz with a 30 ms decay. 4 ms of noise
                // gives the click.
                const double hz = 45.0 + 105.0 * std::exp(-t / 0.03);
                phase += hz * dt;
                s = std::sin(2 * kPi * phase) * std::exp(-t / 0.22);
                if (t < 0.004)
                    s += rng.range(-0.5, 0.5);
                s *= 1.1;
                break;
            }
            case 'S': {
                phase += 185.0 * dt;
                f1.tick(rng.range(-1, 1));
                s = 0.45 * std::sin(2 * kPi * phase) * std::exp(-t / 0.06) +
                    0.6 * f1.high * std::exp(-t / 0.12);
                break;
            }
            case 'H':
            case 'O':
            case 'Z': {
                f1.tick(rng.range(-1, 1));
                // Closed hat, open hat and the 'Z' voice differ in decay (25 ms, 180 ms, 30 ms);
                // 'Z' also swells in over 12 ms.
                const double decay = voice == 'H' ? 0.025 : voice == 'O' ? 0.18 : 0.03;
                double env = std::exp(-t / decay);
                if (voice == 'Z')
                    env *= std::min(1.0, t / 0.012);
                s = f1.high * env * (voice == 'Z' ? 0.3 : 0.35);
                break;
            }
            case 'C': {
                f1.tick(rng.range(-1, 1));
                f2.tick(f1.high);
                // High-passed noise is band-passed again near 9 kHz and mixed with the plain
                // high-pass for a shimmering tail.
                s = (f1.high * 0.5 + f2.band * 0.5) * std::exp(-t / 0.7) * 0.45;
                break;
            }
            case 'P': {
                const double hz = 72.0 * (1.0 + 0.08 * std::exp(-t / 0.05));
                phase += hz * dt;
                // A 72 Hz tone that sags 8 percent in pitch, plus a partial a fifth above.
                s = (std::sin(2 * kPi * phase) + 0.35 * std::sin(2 * kPi * phase * 1.5)) * std::exp(-t / 0.6);
                if (t < 0.01)
                    s += rng.range(-0.4, 0.4);
                s *= 0.8;
                break;
            }
            case 'L': {
                f1.tick(rng.range(-1, 1));
                // Noise gated on for 4 ms in every 11 ms until 35 ms gives four quick bursts (at
                // 0, 11, 22 and 33 ms), then an 80 ms tail.
                const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.035 ? 1.0 : 0.0;
                s = f1.band * (t < 0.035 ? burst : std::exp(-(t - 0.035) / 0.08)) * 0.9;
                break;
            }
            case 'R': {
                phase += 1700.0 * dt;
                s = (0.6 * std::sin(2 * kPi * phase) + 0.3 * rng.range(-1, 1)) * std::exp(-t / 0.015);
                break;
            }
            default: {  // toms
                // T is 90 Hz, M 130 Hz and U 180 Hz, each starting 30 percent sharp and falling.
                const double base = voice == 'T' ? 90.0 : voice == 'M' ? 130.0 : 180.0;
                const double hz = base * (1.0 + 0.3 * std::exp(-t / 0.08));
                phase += hz * dt;
                s = std::sin(2 * kPi * phase) * std::exp(-t / 0.22) * 0.9;
                if (t < 0.003)
                    s += rng.range(-0.3, 0.3);
                break;
            }
        }
        // Every drum fades to zero over its last 10 ms.
        if (t > length - 0.01)
            s *= std::max(0.0, (length - t) / 0.01);
        out[at + i] += float(s * velocity);
    }
}

}  // namespace sounds

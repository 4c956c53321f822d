/*
 * Synthesises a mono effect from a block of "sound" and "layer" lines. renderEffect takes overall
 * settings from sound lines, where a later line overwrites the keys it repeats, and turns each
 * layer line into a Layer through parseLayer. Every layer is added by renderLayer into one shared
 * buffer that grows to fit, drawing on one Rng seeded from the seed setting plus a hash of the
 * block name, so layer order changes the random values each layer gets. The mix is then made into
 * a loop with closeLoop or faded at both ends, and scaled to the peak setting.
 */
#include "Sfx.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sounds {

namespace {

// Settings of one layer in recipe units: seconds, Hz, octaves per second, semitones and
// milliseconds.
struct Layer {
    std::string wave = "square";
    double at = 0, gain = 1;
    double freq = 440, slide = 0, accel = 0, minFreq = 20;
    double duty = 0.5, dutySweep = 0;
    double vib = 0, vibRate = 6, trem = 0, tremRate = 8;
    double attack = 0, sustain = 0.1, decay = 0.2, punch = 0, curve = 1;
    double arp = 1, arpTime = 0, repeat = 0;
    double lpf = 0, lpfSweep = 0, res = 0, hpf = 0, hpfSweep = 0;
    double flange = 0, flangeSweep = 0, drive = 1;

    double length() const { return attack + sustain + decay; }
};

Layer parseLayer(const Line& line) {
    Params p(line.words, 1, line.where);
    Layer l;
    l.wave = p.str("wave", l.wave);
    static const char* waves[] = {"square", "pulse", "saw", "sine", "triangle", "noise", "hiss"};
    if (std::none_of(std::begin(waves), std::end(waves), [&](const char* w) { return l.wave == w; }))
        throw RecipeError(line.where + ": unknown wave \"" + l.wave + "\"");
    // The pulse default is set before duty is read, so an explicit duty still overrides it.
    if (l.wave == "pulse")
        l.duty = 0.25;
    l.at = p.num("at", l.at);
    l.gain = p.num("gain", l.gain);
    l.freq = p.num("freq", l.freq);
    l.slide = p.num("slide", l.slide);
    l.accel = p.num("accel", l.accel);
    l.minFreq = p.num("minfreq", l.minFreq);
    l.duty = p.num("duty", l.duty);
    l.dutySweep = p.num("dutysweep", l.dutySweep);
    l.vib = p.num("vib", l.vib);
    l.vibRate = p.num("vibrate", l.vibRate);
    l.trem = p.num("trem", l.trem);
    l.tremRate = p.num("tremrate", l.tremRate);
    l.attack = p.num("attack", l.attack);
    l.sustain = p.num("sustain", l.sustain);
    l.decay = p.num("decay", l.decay);
    l.punch = p.num("punch", l.punch);
    l.curve = p.num("curve", l.curve);
    l.arp = p.num("arp", l.arp);
    l.arpTime = p.num("arptime", l.arpTime);
    l.repeat = p.num("repeat", l.repeat);
    l.lpf = p.num("lpf", l.lpf);
    l.lpfSweep = p.num("lpfsweep", l.lpfSweep);
    l.res = p.num("res", l.res);
    l.hpf = p.num("hpf", l.hpf);
    l.hpfSweep = p.num("hpfsweep", l.hpfSweep);
    l.flange = p.num("flange", l.flange);
    l.flangeSweep = p.num("flangesweep", l.flangeSweep);
    l.drive = p.num("drive", l.drive);
    p.finish();
    // Example: attack 0.01, sustain 0.1, decay 0.2 gives a 0.31 s layer; a total of 0 or above 30
    // s is rejected.
    if (l.freq <= 0 || l.attack < 0 || l.sustain < 0 || l.decay < 0 || l.length() <= 0 || l.length() > 30)
        throw RecipeError(line.where + ": frequency and envelope must be positive (and under 30 s)");
    return l;
}

void renderLayer(const Layer& l, Rng& rng, std::vector<float>& out) {
    const size_t start = size_t(l.at * kRate);
    const size_t n = size_t(l.length() * kRate);
    // The buffer only grows, so a later, shorter layer adds onto the samples already there.
    if (out.size() < start + n + 1)
        out.resize(start + n + 1, 0.0f);

    Svf lowPass, highPass;
    double phase = 0, vibPhase = 0, tremPhase = 0;
    // Takes one random draw per layer even for waves that never use it.
    double held = rng.range(-1, 1);
    int lastStep = 0;
    std::vector<float> flangeBuf(2048, 0.0f);
    size_t flangePos = 0;
    const double dt = 1.0 / kRate;

    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        // Repeat restarts the pitch, duty and arpeggio movement, not the envelope.
        const double tr = l.repeat > 0 ? std::fmod(t, l.repeat) : t;
        // Example: freq 440, slide 1, accel 0 at tr 0.5 gives 440·2^0.5, about 622 Hz.
        double octaves = l.slide * tr + 0.5 * l.accel * tr * tr;
        double f = l.freq * std::pow(2.0, octaves);
        // The ratio applies from arptime onward, e.g. arp 1.5 raises 440 Hz to 660 Hz.
        if (l.arpTime > 0 && tr >= l.arpTime)
            f *= l.arp;
        if (l.vib > 0) {
            vibPhase += l.vibRate * dt;
            // vib is in semitones: vib 1 swings the pitch by up to 1/12 octave either way.
            f *= std::pow(2.0, l.vib / 12.0 * std::sin(2 * kPi * vibPhase));
        }
        // Keeps the pitch between minfreq and 0.45 of the sample rate.
        f = std::clamp(f, l.minFreq, kRate * 0.45);
        const double inc = f * dt;
        phase += inc;
        // The phase stays in [0, 1).
        if (phase >= 1.0)
            phase -= std::floor(phase);
        const double duty = std::clamp(l.duty + l.dutySweep * tr, 0.05, 0.95);

        double s = 0;
        if (l.wave == "square" || l.wave == "pulse") {
            s = phase < duty ? 1.0 : -1.0;
            // Corrections at the rising edge (phase 0) and the falling edge (phase equal to duty).
            s += polyBlep(phase, inc);
            s -= polyBlep(std::fmod(phase - duty + 1.0, 1.0), inc);
        } else if (l.wave == "saw") {
            s = 2.0 * phase - 1.0 - polyBlep(phase, inc);
        } else if (l.wave == "sine") {
            s = std::sin(2 * kPi * phase);
        } else if (l.wave == "triangle") {
            s = 4.0 * std::fabs(phase - 0.5) - 1.0;
        } else if (l.wave == "noise") {
            // The value changes 32 times per cycle, so a freq of 100 gives 3200 new values a
            // second; it uses t·f, not the accumulated phase.
            const int step = int(std::floor((t * f) * 32.0));
            if (step != lastStep) {
                lastStep = step;
                held = rng.range(-1, 1);
            }
            s = held;
        } else {  // hiss
            s = rng.range(-1, 1);
        }

        if (l.lpf > 0) {
            // Sweeps use t, not tr, so repeat does not restart them: lpf 2000 with lpfsweep -1 is
            // 1000 Hz after one second.
            lowPass.set(l.lpf * std::pow(2.0, l.lpfSweep * t), l.res);
            lowPass.tick(s);
            s = lowPass.low;
        }
        if (l.hpf > 0) {
            highPass.set(l.hpf * std::pow(2.0, l.hpfSweep * t), 0.0);
            highPass.tick(s);
            s = highPass.high;
        }
        if (l.flange > 0) {
            flangeBuf[flangePos] = float(s);
            // The delay is clamped to 0..40 ms, and the 2048-sample ring is indexed modulo its
            // size.
            const double delayMs = std::clamp(l.flange + l.flangeSweep * t, 0.0, 40.0);
            const size_t d = size_t(delayMs * kRate / 1000.0);
            s += flangeBuf[(flangePos + flangeBuf.size() - d) % flangeBuf.size()];
            // Scales the dry signal plus its delayed copy back down.
            s *= 0.7;
            flangePos = (flangePos + 1) % flangeBuf.size();
        }
        if (l.drive != 1)
            s = std::tanh(s * l.drive) / std::tanh(l.drive);

        double env;
        // Linear rise to 1, then a fall from 1+punch to 1 over the sustain, then (1-x)^curve down
        // to 0; punch 0.5 starts the sustain at 1.5.
        if (t < l.attack) {
            env = t / l.attack;
        } else if (t < l.attack + l.sustain) {
            env = 1.0 + l.punch * (1.0 - (t - l.attack) / std::max(l.sustain, 1e-9));
        } else {
            const double d = 1.0 - (t - l.attack - l.sustain) / std::max(l.decay, 1e-9);
            env = std::pow(std::max(d, 0.0), l.curve);
        }
        if (l.trem > 0) {
            tremPhase += l.tremRate * dt;
            // The factor is 1-trem at phase 0 and 1 at mid-cycle.
            env *= 1.0 -
                   l.trem * 0.5 *
                       (1.0 + std::cos(2 * kPi *
                                       tremPhase));  // dips at the start: a loop point lands in a quiet spot
        }
        out[start + i] += float(s * env * l.gain);
    }
}

}  // namespace

Pcm renderEffect(const Block& recipe) {
    double gain = 1, peak = 0.7, loop = 0, overlap = 0.25, seed = 1;
    std::vector<Layer> layers;
    for (const auto& line : recipe.lines) {
        if (line.words[0] == "sound") {
            Params p(line.words, 1, line.where);
            gain = p.num("gain", gain);
            peak = p.num("peak", peak);
            loop = p.num("loop", loop);
            overlap = p.num("overlap", overlap);
            seed = p.num("seed", seed);
            p.finish();
        } else if (line.words[0] == "layer") {
            layers.push_back(parseLayer(line));
        } else {
            throw RecipeError(line.where + ": expected \"sound\" or \"layer\"");
        }
    }
    // An effect needs at least one layer.
    if (layers.empty())
        throw RecipeError(recipe.where + ": effect [" + recipe.name + "] has no layer");
    if (peak <= 0 || peak > 0.9)
        throw RecipeError(recipe.where + ": peak must be in (0, 0.9]");

    Rng rng(uint64_t(seed) + std::hash<std::string>{}(recipe.name) % 1000);
    std::vector<float> mono;
    for (const auto& l : layers)
        renderLayer(l, rng, mono);

    if (loop > 0) {
        // Loop length and crossfade length are converted to samples; the fold must be more than
        // zero and shorter than the loop.
        const size_t length = size_t(loop * kRate), fold = size_t(overlap * kRate);
        if (fold == 0 || fold >= length)
            throw RecipeError(recipe.where + ": overlap must be shorter than loop");
        closeLoop(mono, length, fold);
    } else {
        // A few milliseconds of fade at both ends: no click at start or stop.
        const size_t edge = std::min<size_t>(mono.size() / 4, kRate / 200);
        for (size_t i = 0; i < edge; ++i) {
            const float w = float(i) / float(edge);
            mono[i] *= w;
            mono[mono.size() - 1 - i] *= w;
        }
    }
    float top = 0;
    for (float s : mono)
        top = std::max(top, std::fabs(s));
    // A silent mix throws, which also rules out dividing by a zero top.
    if (top <= 0)
        throw RecipeError(recipe.where + ": effect [" + recipe.name + "] is silent");
    // Example: peak 0.7, top 1.4 and gain 0.5 give a scale of 0.25; a gain above 1 acts like 1.
    const float scale = float(peak / top * std::min(gain, 1.0));
    for (float& s : mono)
        s *= scale;

    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels.push_back(std::move(mono));
    return pcm;
}

}  // namespace sounds

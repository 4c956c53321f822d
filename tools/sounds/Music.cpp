/*
 * Turns a song recipe into stereo PCM. parseSong reads the block's lines into a Song: tempo,
 * meter, key, sections of chord numerals, a form that places sections one after another, and parts
 * that each have a role, an instrument and settings. renderSong then fills every part with notes
 * in absolute beats: generateDrums writes drum hits, generatePart writes lead, bass, pad, arp or
 * comp notes from each section's chords, and tune parts keep the notes they were written with.
 * Each part is rendered mono, panned into the two channels, passed through the Room reverb and
 * scaled to the song's level. Most of the randomness comes from Rng objects seeded from the song's
 * seed, so a recipe with the same seed renders the same way.
 */
#include "Music.h"

#include "Dsp.h"
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace sounds {

namespace {

// A chord as an offset from the song's tonic plus intervals. Because it is stored relative to the
// tonic, it holds no key of its own.
struct Chord {
    int root = 0;                // semitones above the tonic
    std::vector<int> intervals;  // above the root
    // The double modulo keeps results in 0..11 even for a negative root, such as "bi" with root
    // -1. Example: tonic 9, root 7 and interval 4 give (9+7+4)%12 = 8.
    std::vector<int> pitchClasses(int tonic) const {
        std::vector<int> pcs;
        for (int i : intervals)
            pcs.push_back(((tonic + root + i) % 12 + 12) % 12);
        return pcs;
    }
};

// One chord held for `len` beats, starting `beat` beats into its section.
struct ChordSpan {
    double beat = 0, len = 0;
    Chord chord;
};

// `beats` is the running sum of the spans' lengths, so each span starts where the previous one
// ended.
struct Section {
    std::string name;
    std::vector<ChordSpan> chords;  // beats from the section start
    // The section's total length in beats.
    double beats = 0;
};

// `beat` counts from the section start while melody() builds notes, and from the song start once a
// note is in Part::notes. `len` is usually 0.95 of the written length, which leaves a short gap
// before the next note. `midi` may hold a fractional pitch.
struct Note {
    double beat = 0, len = 0, midi = 0, vel = 1;
};

// One drum stroke. The voice letter is one of those renderDrum accepts, and `vel` is scaled later
// by the part's gain.
struct Hit {
    double beat = 0;
    char voice = 'K';
    double vel = 1;
};

struct Part {
    std::string role, instrument, style, where;
    double gain = 1, pan = 0;
    int octave = 4;
    // Inclusive range of form positions (Placed::index). The default `until` lies far past any
    // real form, so it means "to the end".
    int from = 0, until = 1 << 20;
    std::set<std::string> in;  // section names; empty = all
    bool fill = false, crash = false;
    std::vector<Note> notes;
    std::vector<Hit> hits;
};

// `start` is in beats from the song start. `index` is the position of this section in the form,
// counted from 0.
struct Placed {  // a section at its place in the form
    const Section* section = nullptr;
    std::string label;  // as written in the form ("A'" for a varied repeat)
    double start = 0;
    int index = 0;
};

// Whether a part plays in a section of the form: within its from-until span and, when it
// names sections, in one of those.
bool playsIn(const Part& part, const Placed& placed) {
    return placed.index >= part.from && placed.index <= part.until &&
           (part.in.empty() || part.in.count(placed.section->name));
}

// Defaults used when the recipe leaves a setting out: 120 bpm, 4/4, C major, seed 1, looping
// playback. `beats` is the song's total length, filled in at the end of parseSong.
struct Song {
    double tempo = 120;
    int meter = 4;
    int tonic = 0;
    // Semitones above the tonic for scale degrees 1 to 7. parseChord looks up a numeral's root
    // here.
    std::vector<int> scale{0, 2, 4, 5, 7, 9, 11};
    uint64_t seed = 1;
    bool loop = true;
    // `room` is passed to Room as its size, `tail` is the seconds added after a non-looping song,
    // and `level` is the target RMS used in the final gain.
    double reverb = 0.2, room = 0.8, tail = 2.5, level = 0.06;
    std::map<std::string, Section> sections;
    std::vector<Placed> form;
    std::vector<Part> parts;
    double beats = 0;
};

// The seven-degree modes the key line may name. "harmonic" is the minor scale with a raised
// seventh (11).
const std::map<std::string, std::vector<int>>& modes() {
    static const std::map<std::string, std::vector<int>> m{
        {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}}, {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}}};
    return m;
}

// A note name ("C", "F#", "Bb") as semitones above C, sharps and flats counted as written;
// nothing when it is not one.
std::optional<int> semitonesOf(const std::string& name) {
    // The first letter is accepted in either case. Every later 'b' is a flat and every '#' a
    // sharp, so "Bb" gives 11-1 = 10. The result is not wrapped: "Cb" gives -1 and "B#" gives 12.
    static const std::map<char, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || !letters.count(char(std::toupper(name[0]))))
        return std::nullopt;
    int pc = letters.at(char(std::toupper(name[0])));
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] == '#')
            ++pc;
        else if (name[i] == 'b')
            --pc;
        else
            return std::nullopt;
    }
    return pc;
}

// Like semitonesOf, but the result is wrapped into 0..11 and a bad name is an error. For example,
// "Cb" becomes 11.
int pitchClass(const std::string& name, const std::string& where) {
    const auto pc = semitonesOf(name);
    if (!pc)
        throw RecipeError(where + ": \"" + name + "\" is not a note name");
    return (*pc % 12 + 12) % 12;
}

// "C5", "F#3", "Bb4" -> MIDI note number.
int parsePitch(const std::string& text, const std::string& where) {
    // The name ends at the first digit, and a text that starts with a digit has no name and is
    // rejected. A minus sign falls in the name part, so negative octaves are rejected. Example:
    // "F#3" gives octave 3 and class 6, so 12*(3+1)+6 = 54, and "C4" gives 60.
    size_t digits = text.find_first_of("0123456789");
    if (digits == std::string::npos || digits == 0)
        throw RecipeError(where + ": bad note \"" + text + "\"");
    const int octave = int(parseNumber(text.substr(digits), where));
    const auto pc = semitonesOf(text.substr(0, digits));
    if (!pc)
        throw RecipeError(where + ": bad note \"" + text + "\"");
    return 12 * (octave + 1) + *pc;
}

Chord parseChord(std::string text, const Song& song, const std::string& where) {
    int accidental = 0;
    // Leading accidentals move the degree's root: each 'b' lowers it one semitone and each '#'
    // raises it one.
    while (!text.empty() && (text[0] == 'b' || text[0] == '#')) {
        accidental += text[0] == 'b' ? -1 : 1;
        text.erase(0, 1);
    }
    // Longer numerals come before their prefixes, so "vii" is tried before "vi", "v" and "i", and
    // "iv" before "i". A numeral matches only when it is all upper case or all lower case.
    static const char* numerals[] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
    static const int degrees[] = {7, 3, 6, 4, 2, 5, 1};
    int degree = 0;
    bool upper = false;
    std::string rest;
    for (int k = 0; k < 7; ++k) {
        const std::string n = numerals[k];
        if (text.size() < n.size())
            continue;
        std::string head = text.substr(0, n.size()), lower = head;
        for (auto& ch : lower)
            ch = char(std::tolower(ch));
        const bool allUpper = std::all_of(head.begin(), head.end(), [](char ch) { return std::isupper(ch); });
        const bool allLower = std::all_of(head.begin(), head.end(), [](char ch) { return std::islower(ch); });
        // A mixed-case numeral such as "Vi" fails here at its full length. A shorter numeral may
        // then match, and the leftover letters are rejected later as an unknown suffix.
        if (lower == n && (allUpper || allLower)) {
            degree = degrees[k];
            upper = allUpper;
            rest = text.substr(n.size());
            break;
        }
    }
    if (degree == 0)
        throw RecipeError(where + ": \"" + text + "\" is not a chord numeral");
    Chord c;
    // Reads song.scale as it stands when the section line is parsed. A key line must therefore
    // come before the sections it should affect. Example: "bVII7" in minor gives root 10-1 = 9 and
    // intervals {0,4,7,10}.
    c.root = song.scale[size_t(degree - 1)] + accidental;
    // Upper case gives a major triad and lower case a minor triad. The suffixes "o", "+", "sus4"
    // and "sus2" replace the triad whatever the case; "7", "maj7" and "add9" add a fourth tone.
    c.intervals = upper ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    if (rest == "7")
        c.intervals.push_back(10);
    else if (rest == "maj7")
        c.intervals.push_back(11);
    else if (rest == "o")
        c.intervals = {0, 3, 6};
    else if (rest == "+")
        c.intervals = {0, 4, 8};
    else if (rest == "sus4")
        c.intervals = {0, 5, 7};
    else if (rest == "sus2")
        c.intervals = {0, 2, 7};
    else if (rest == "add9")
        c.intervals.push_back(14);
    else if (!rest.empty())
        throw RecipeError(where + ": unknown chord suffix \"" + rest + "\"");
    return c;
}

// ----- generators -----------------------------------------------------------------------

const ChordSpan& chordAt(const Section& s, double beat) {
    // Returns the first span that ends after `beat`. The small epsilon puts a beat lying exactly
    // on a span's end into the next span. Beats past the section's end get the last span. A
    // section always has at least one chord, because a section line needs three words.
    for (const auto& span : s.chords)
        if (beat < span.beat + span.len - 1e-9)
            return span;
    return s.chords.back();
}

// The scale of the bar: key tones, with any tone a semitone from a chord tone replaced by
// that chord tone (so that a major V in a minor key brings its leading note along).
std::vector<int> barScale(const Song& song, const Chord& chord) {
    std::vector<int> pcs;
    for (int d : song.scale)
        pcs.push_back((song.tonic + d) % 12);
    for (int ct : chord.pitchClasses(song.tonic)) {
        if (std::find(pcs.begin(), pcs.end(), ct) != pcs.end())
            continue;
        for (auto& pc : pcs)
            if ((pc + 1) % 12 == ct || (ct + 1) % 12 == pc) {
                pc = ct;
                break;
            }
    }
    return pcs;
}

// Every MIDI number from lo to hi inclusive whose pitch class is in `pcs`, in ascending order.
std::vector<int> pitchesIn(const std::vector<int>& pcs, int lo, int hi) {
    std::vector<int> out;
    for (int m = lo; m <= hi; ++m)
        if (std::find(pcs.begin(), pcs.end(), ((m % 12) + 12) % 12) != pcs.end())
            out.push_back(m);
    return out;
}

// On a tie the earlier, lower candidate is kept, because the comparison is strict. The list must
// not be empty.
int nearest(const std::vector<int>& candidates, double target) {
    int best = candidates.front();
    for (int c : candidates)
        if (std::fabs(c - target) < std::fabs(best - target))
            best = c;
    return best;
}

// Rhythms of one bar in eighth notes; a negative length is a rest.
const std::vector<std::vector<int>>& rhythms(const std::string& style, int meter, bool cadence) {
    using R = std::vector<std::vector<int>>;
    static const std::map<std::string, R> four{
        {"calm", {{4, 4}, {6, 2}, {2, 2, 4}, {4, 2, 2}, {3, 1, 4}}},
        {"flowing", {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {4, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 4}}},
        {"driving", {{1, 1, 2, 1, 1, 2}, {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2}, {3, 1, 3, 1}}},
        {"sparse", {{8}, {4, -4}, {6, 2}, {-2, 2, 4}, {4, 4}}},
        {"fanfare", {{3, 1, 4}, {2, 2, 4}, {1, 1, 2, 4}, {3, 1, 2, 2}}}};
    static const std::map<std::string, R> three{{"calm", {{4, 2}, {6}, {2, 2, 2}, {3, 1, 2}}},
                                                {"flowing", {{2, 2, 2}, {1, 1, 2, 2}, {3, 1, 2}, {2, 4}}},
                                                {"driving", {{1, 1, 1, 1, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}}},
                                                {"sparse", {{6}, {4, -2}, {-2, 4}}},
                                                {"fanfare", {{3, 1, 2}, {2, 2, 2}}}};
    static const R cadence4{{4, 4}, {2, 2, 4}, {8}, {6, -2}};
    static const R cadence3{{6}, {2, 4}, {4, -2}};
    if (cadence)
        return meter == 3 ? cadence3 : cadence4;
    const auto& table = meter == 3 ? three : four;
    auto it = table.find(style);
    return it == table.end() ? table.at("flowing") : it->second;
}

// A generated melody over one section: a two-bar motif, repeated on the harmony of later
// bars, with a long note on a chord tone at the end of every four-bar phrase.
std::vector<Note> melody(const Song& song, const Section& sec, const Part& part, uint64_t seed,
                         int lastNote) {
    Rng rng(seed);
    // The melody centres four semitones above the tonic in the part's octave. For octave 5 and
    // tonic C, centre is 76, and the range runs from 67 to 86. These 20 semitones hold every pitch
    // class, so the chord-tone lists below are never empty.
    const int centre = 12 * (part.octave + 1) + song.tonic + 4;
    const int lo = centre - 9, hi = centre + 10;
    // The epsilon keeps 16 beats in 4/4 at exactly 4 bars. A 14-beat section gives 4 bars; the
    // notes of the unfinished last bar are dropped at the check below.
    const int bars = int(std::ceil(sec.beats / song.meter - 1e-9));
    std::vector<Note> out;
    std::vector<std::vector<int>> motifRhythm(2);
    std::vector<int> motifSteps;
    size_t motifPos = 0;
    // Starts from the previous section's last note, so the line continues across section joins. A
    // value of 0 means there is no previous note.
    int prev = lastNote > 0 ? lastNote : centre;
    for (int bar = 0; bar < bars; ++bar) {
        const int phrasePos = bar % 4;
        const bool last = bar == bars - 1;
        const bool cadence = phrasePos == 3 || last;
        std::vector<int> rhythm;
        // Short-circuit evaluation means rng.chance is drawn only in the third bar of a phrase,
        // which keeps the random sequence fixed for a given seed. In phrases after the first, bars
        // 0 and 1 always repeat the motif.
        const bool repeatMotif = (phrasePos == 2 && rng.chance(0.7)) || (bar >= 4 && phrasePos < 2);
        // Cadence bars take their rhythm from the cadence table even when repeatMotif is set,
        // though their steps may still come from the motif.
        if (cadence) {
            const auto& table = rhythms(part.style, song.meter, true);
            rhythm = table[size_t(rng.below(int(table.size())))];
        } else if (bar < 2) {
            const auto& table = rhythms(part.style, song.meter, false);
            rhythm = table[size_t(rng.below(int(table.size())))];
            // Only the first phrase's opening two bars record the motif. Later repeats take bar
            // 0's rhythm for phrase positions 0 and 2, and bar 1's rhythm for position 1.
            motifRhythm[size_t(bar)] = rhythm;
        } else if (repeatMotif) {
            rhythm = motifRhythm[size_t(phrasePos % 2)];
        } else {
            const auto& table = rhythms(part.style, song.meter, false);
            rhythm = table[size_t(rng.below(int(table.size())))];
        }
        // motifPos counts the sounding notes since the phrase start. Recorded steps are replayed
        // only while it is within motifSteps; after that, fresh steps are drawn.
        if (phrasePos == 0)
            motifPos = 0;
        double offset = 0;  // in eighths
        for (size_t k = 0; k < rhythm.size(); ++k) {
            const int len = std::abs(rhythm[k]);
            const double beat = bar * song.meter + offset / 2.0;
            offset += len;
            // The offset has already advanced, so rests and dropped notes still leave later notes
            // at their places.
            if (rhythm[k] < 0 || beat >= sec.beats - 1e-9)
                continue;
            const Chord& chord = chordAt(sec, beat).chord;
            const auto scale = pitchesIn(barScale(song, chord), lo, hi);
            const auto chordTones = pitchesIn(chord.pitchClasses(song.tonic), lo, hi);
            // A note is strong when it falls on beats 0 and 2 of a 4/4 bar, on the downbeat in
            // 3/4, or when it lasts a half note (4 eighths) or longer.
            const bool strong = std::fmod(beat, song.meter == 4 ? 2.0 : 3.0) < 1e-9 || len >= 4;
            const bool finalNote = cadence && k + 1 == rhythm.size();
            int step;
            if (repeatMotif && motifPos < motifSteps.size()) {
                step = motifSteps[motifPos];
            } else {
                // The draw favours small moves: ±1 comes three times, ±2 twice, 0 once, and ±3 and
                // ±4 once each, 15 entries in all.
                static const int steps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 2, -2, 3, -3, 4, -4};
                step = steps[rng.below(15)];
                if (bar < 2)
                    motifSteps.push_back(step);
            }
            ++motifPos;
            // Walk the scale by `step` degrees from the last note, leaning back to the middle.
            auto idx = size_t(std::find(scale.begin(), scale.end(), nearest(scale, prev)) - scale.begin());
            long target = long(idx) + step;
            // Above centre+6, an upward step is reversed 60% of the time; below centre-6, a
            // downward step is. This pulls the line back toward the middle.
            if (prev > centre + 6 && step > 0 && rng.chance(0.6))
                target = long(idx) - step;
            if (prev < centre - 6 && step < 0 && rng.chance(0.6))
                target = long(idx) - step;
            // Clamping holds the melody at the range's ends instead of wrapping.
            target = std::clamp<long>(target, 0, long(scale.size()) - 1);
            int pitch = scale[size_t(target)];
            // This applies only to the bar's last rhythm entry. When that entry is a rest, as in
            // {6,-2}, or falls past the section's end, no note is snapped this way.
            if (finalNote) {
                // Phrase ends: on the chord's root at the end of a section, else on any chord tone.
                std::vector<int> roots;
                for (int m : chordTones)
                    if (((m - song.tonic - chord.root) % 12 + 12) % 12 == 0)
                        roots.push_back(m);
                pitch = nearest(last && !roots.empty() ? roots : chordTones, pitch);
            } else if (strong && !chordTones.empty()) {
                pitch = nearest(chordTones, pitch);
            }
            const double vel = (strong ? 1.0 : 0.85) * rng.range(0.92, 1.0);
            // Divides eighths by 2 to get beats, then shortens by 5%. parseSong later divides by
            // 0.95 to recover the full length.
            out.push_back({beat, len / 2.0 * 0.95, double(pitch), vel});
            prev = pitch;
        }
    }
    return out;
}

// Chord tones from `bottom` upward, voiced close to the previous voicing.
std::vector<int> voicing(const Song& song, const Chord& chord, int bottom, const std::vector<int>& previous) {
    std::vector<int> best;
    double bestCost = 1e9;
    const auto pcs = chord.pitchClasses(song.tonic);
    for (size_t inv = 0; inv < pcs.size(); ++inv) {
        std::vector<int> v;
        int m = bottom - 1;
        for (size_t k = 0; k < std::min<size_t>(pcs.size(), 4); ++k) {
            const int pc = pcs[(inv + k) % pcs.size()];
            // Moving up one before searching keeps the tones strictly ascending, so no pitch is
            // doubled.
            ++m;
            while (((m % 12) + 12) % 12 != pc)
                ++m;
            v.push_back(m);
        }
        double cost = 0;
        if (!previous.empty())
            for (size_t k = 0; k < v.size() && k < previous.size(); ++k)
                cost += std::abs(v[k] - previous[k]);
        else
            cost = v.back() - bottom;
        if (cost < bestCost) {
            bestCost = cost;
            best = v;
        }
    }
    return best;
}

void generatePart(Song& song, Part& part) {
    // Pad, arp and comp pass the last voicing across chords and sections, so voice leading carries
    // over section joins.
    std::vector<int> lastVoicing;
    int lastNote = 0;
    // Keyed by the label as written, so each "A" replays identical notes while "A'" gets its own
    // melody.
    std::map<std::string, std::vector<Note>> melodies;  // by form label: repeats stay identical
    // The seed depends on the song seed and on the part's role, instrument and style, so changing
    // any of these draws a different melody.
    const uint64_t partSeed =
        song.seed * 7919 + std::hash<std::string>{}(part.role + part.instrument + part.style);
    for (const auto& placed : song.form) {
        if (!playsIn(part, placed))
            continue;
        const Section& sec = *placed.section;
        const double base = placed.start;
        auto add = [&](double beat, double len, double midi, double vel) {
            part.notes.push_back({base + beat, len, midi, vel});
        };
        if (part.role == "lead") {
            auto it = melodies.find(placed.label);
            if (it == melodies.end()) {
                const uint64_t s = partSeed + std::hash<std::string>{}(sec.name) % 100000;
                auto notes = melody(song, sec, part, s, lastNote);
                if (placed.label != sec.name) {
                    // A varied repeat: the first half as before, a new second half.
                    auto again = melody(song, sec, part, s + 17, lastNote);
                    // Whole bars only: floor(bars/2) bars. A 16-beat 4/4 section gives 8 beats; a
                    // 14-beat one gives 4.
                    const double half = std::floor(sec.beats / song.meter / 2) * song.meter;
                    std::vector<Note> mixed;
                    for (const auto& n : notes)
                        if (n.beat < half)
                            mixed.push_back(n);
                    for (const auto& n : again)
                        if (n.beat >= half)
                            mixed.push_back(n);
                    notes = mixed;
                }
                it = melodies.emplace(placed.label, notes).first;
            }
            for (const auto& n : it->second)
                add(n.beat, n.len, n.midi, n.vel);
            // The next section's melody starts from this note.
            if (!it->second.empty())
                lastNote = int(it->second.back().midi);
            continue;
        }
        for (const auto& span : sec.chords) {
            const Chord& c = span.chord;
            // The chord root placed in the part's octave. Bass defaults to octave 2, so tonic C
            // with root 7 gives 36+7 = 43.
            const int root = 12 * (part.octave + 1) + ((song.tonic + c.root) % 12 + 12) % 12;
            // Uses the chord's third interval, which is the altered fifth in "o", "+" and the sus
            // chords. Every chord has at least three intervals.
            const int fifth = root + c.intervals[std::min<size_t>(2, c.intervals.size() - 1)];
            const double b = span.beat, L = span.len;
            if (part.role == "bass") {
                const std::string& p = part.style;
                if (p == "root") {
                    add(b, L * 0.95, root, 1.0);
                } else if (p == "pulse" || p == "octave") {
                    // Eighth notes with each beat's first eighth accented. In "octave" style the
                    // off-beat eighth jumps up 12 semitones.
                    for (double x = 0; x < L - 1e-9; x += 0.5) {
                        const bool up = p == "octave" && std::fmod(x, 1.0) > 0.25;
                        add(b + x, 0.45, root + (up ? 12 : 0), std::fmod(x, 1.0) < 0.25 ? 1.0 : 0.8);
                    }
                } else if (p == "quarters") {
                    for (double x = 0; x < L - 1e-9; x += 1.0)
                        add(b + x, 0.9, root, x == 0 ? 1.0 : 0.85);
                } else if (p == "walk") {
                    // One note per beat, cycling root, fifth, octave, fifth and restarting at each
                    // chord.
                    const int seq[] = {root, fifth, root + 12, fifth};
                    int k = 0;
                    for (double x = 0; x < L - 1e-9; x += 1.0, ++k)
                        add(b + x, 0.9, seq[k % 4], k == 0 ? 1.0 : 0.85);
                } else if (p == "waltz") {
                    add(b, 0.95, root, 1.0);
                    // The third beat gets the fifth an octave down, but only when the span is at
                    // least 3 beats long.
                    if (L >= 3)
                        add(b + 2, 0.9, fifth - 12, 0.7);
                } else if (p == "gallop") {
                    // An eighth followed by two sixteenths on every beat.
                    for (double x = 0; x < L - 1e-9; x += 1.0) {
                        add(b + x, 0.45, root, 1.0);
                        add(b + x + 0.5, 0.22, root, 0.75);
                        add(b + x + 0.75, 0.22, root, 0.75);
                    }
                } else {
                    throw RecipeError(part.where + ": unknown bass pattern \"" + p + "\"");
                }
            } else if (part.role == "pad") {
                // Voicings start two semitones below the tonic in the part's octave.
                lastVoicing = voicing(song, c, 12 * (part.octave + 1) + song.tonic - 2, lastVoicing);
                for (int m : lastVoicing)
                    add(b, L, m, 0.8);
            } else if (part.role == "arp") {
                lastVoicing = voicing(song, c, 12 * (part.octave + 1) + song.tonic - 2, lastVoicing);
                std::vector<int> tones = lastVoicing;
                // Adds the lowest tone an octave up, which gives at least four tones. "updown8"
                // then comes back down without repeating the ends: {60,64,67,72} plays
                // 60,64,67,72,67,64.
                tones.push_back(lastVoicing.front() + 12);
                std::vector<int> order = tones;
                // The default is eighths for "up8". "up16" uses sixteenths and "triplet" thirds of
                // a beat.
                double stepLen = 0.5;
                if (part.style == "up16")
                    stepLen = 0.25;
                if (part.style == "triplet")
                    stepLen = 1.0 / 3.0;
                if (part.style == "updown8")
                    for (size_t k = tones.size() - 2; k >= 1; --k)
                        order.push_back(tones[k]);
                else if (part.style != "up8" && part.style != "up16" && part.style != "triplet")
                    throw RecipeError(part.where + ": unknown arp pattern \"" + part.style + "\"");
                int k = 0;
                // The epsilon keeps accumulated floating-point steps from adding one extra note at
                // the span's end.
                for (double x = 0; x < L - 1e-9; x += stepLen, ++k)
                    add(b + x, stepLen * 0.9, order[size_t(k) % order.size()], k % 2 ? 0.75 : 0.9);
            } else if (part.role == "comp") {
                lastVoicing = voicing(song, c, 12 * (part.octave + 1) + song.tonic - 2, lastVoicing);
                std::vector<double> at;
                // Offsets within the span: "offbeat" uses the and of each beat, "beats" every
                // beat, "half" every two beats, "waltz" beats 2 and 3, and "sync" a fixed 0, 1.5
                // and 3.
                if (part.style == "offbeat")
                    for (double x = 0.5; x < L - 1e-9; x += 1.0)
                        at.push_back(x);
                else if (part.style == "beats")
                    for (double x = 0; x < L - 1e-9; x += 1.0)
                        at.push_back(x);
                else if (part.style == "half")
                    for (double x = 0; x < L - 1e-9; x += 2.0)
                        at.push_back(x);
                else if (part.style == "waltz")
                    for (double x = 1; x < L - 1e-9; x += 1.0)
                        at.push_back(x);
                else if (part.style == "sync") {
                    for (double x : {0.0, 1.5, 3.0})
                        if (x < L - 1e-9)
                            at.push_back(x);
                } else
                    throw RecipeError(part.where + ": unknown comp pattern \"" + part.style + "\"");
                for (double x : at)
                    for (int m : lastVoicing)
                        add(b + x, part.style == "half" ? 1.8 : 0.45, m, 0.7);
            } else {
                throw RecipeError(part.where + ": unknown role \"" + part.role + "\"");
            }
        }
    }
}

// Each row has one character per sixteenth: 16 in 4/4 and 12 in 3/4. 'x' plays at velocity 1.0,
// 'o' at 0.6, any other mark except '.' (here '-') at 0.35, and '.' is silent. Names are looked up
// per meter, so a 4/4 pattern is an error in 3/4.
const std::map<char, std::string>& drumPattern(const std::string& name, int meter, const std::string& where) {
    using P = std::map<char, std::string>;
    static const std::map<std::string, P> four{
        {"rock", {{'K', "x.......x.x....."}, {'S', "....x.......x..."}, {'H', "x.x.x.x.x.x.x.x."}}},
        {"battle", {{'K', "x..x..x.x..x..x."}, {'S', "....x.......x..."}, {'H', "x-x-x-x-x-x-x-x-"}}},
        {"march", {{'K', "x.......x......."}, {'S', "x.-xx.-.x.-xx-x-"}}},
        {"boss",
         {{'K', "x.x...x.x.x...xx"},
          {'S', "....x.......x..."},
          {'H', "x.x.x.x.x.x.x.x."},
          {'P', "x.......x......."}}},
        {"soft", {{'K', "x.......x......."}, {'R', "....x.......x..."}, {'Z', "..x...x...x...x."}}},
        {"disco",
         {{'K', "x...x...x...x..."},
          {'L', "....x.......x..."},
          {'O', "..x...x...x...x."},
          {'H', "x-x-x-x-x-x-x-x-"}}},
        {"tribal", {{'T', "x..x..x.x..x..x."}, {'M', "..o...o...o...oo"}, {'K', "x.......x......."}}},
        {"halftime", {{'K', "x.........x....."}, {'S', "........x......."}, {'H', "x.x.x.x.x.x.x.x."}}},
        {"shuffle", {{'K', "x.....x.x......."}, {'S', "....x.......x..."}, {'H', "x..x.xx..x.xx..x"}}},
        {"pulse", {{'K', "x...x...x...x..."}, {'H', "..x...x...x...x."}}},
        {"timp", {{'P', "x.......x......."}}},
        {"heartbeat", {{'K', "x..o............"}}}};
    static const std::map<std::string, P> three{
        {"waltz", {{'K', "x..........."}, {'S', "....o...o..."}, {'H', "x.x.x.x.x.x."}}},
        {"waltzsoft", {{'K', "x..........."}, {'Z', "....x...x..."}}},
        {"timp", {{'P', "x..........."}}},
        {"heartbeat", {{'K', "x..o........"}}}};
    const auto& table = meter == 3 ? three : four;
    auto it = table.find(name);
    if (it == table.end())
        throw RecipeError(where + ": no drum pattern \"" + name + "\" in " + std::to_string(meter) + "/4");
    return it->second;
}

void generateDrums(Song& song, Part& part) {
    const auto& pattern = drumPattern(part.style, song.meter, part.where);
    const int steps = song.meter * 4;
    for (const auto& placed : song.form) {
        if (!playsIn(part, placed))
            continue;
        const Section& sec = *placed.section;
        const int bars = int(std::ceil(sec.beats / song.meter - 1e-9));
        // Each section the part plays in starts with a crash, whatever the pattern.
        if (part.crash)
            part.hits.push_back({placed.start, 'C', 0.8});
        for (int bar = 0; bar < bars; ++bar) {
            // Only the last bar of each placed section gets the fill, and only its last beat (four
            // sixteenths) changes.
            const bool fillBar = part.fill && bar == bars - 1;
            for (const auto& [voice, row] : pattern) {
                for (int s = 0; s < steps && s < int(row.size()); ++s) {
                    char mark = row[size_t(s)];
                    // Snare and low tom play "x-xx" (loud, soft, loud, loud), kick and hats fall
                    // silent, and other voices keep their pattern.
                    if (fillBar && s >= steps - 4) {
                        // The last beat of a section rolls into the next one.
                        if (voice == 'S' || voice == 'T')
                            mark = "x-xx"[s - (steps - 4)];
                        if (voice == 'K' || voice == 'H' || voice == 'O')
                            mark = '.';
                    }
                    if (mark == '.')
                        continue;
                    const double vel = mark == 'x' ? 1.0 : mark == 'o' ? 0.6 : 0.35;
                    const double beat = placed.start + bar * song.meter + s / 4.0;
                    // Hits in the unfinished part of a short last bar are dropped.
                    if (beat < placed.start + sec.beats - 1e-9)
                        part.hits.push_back({beat, voice, vel});
                }
            }
            // Patterns with neither a snare nor a low tom get a middle-tom roll on that beat
            // instead, alternating 0.9 and 0.6.
            if (fillBar && !pattern.count('S') && !pattern.count('T'))
                for (int s = steps - 4; s < steps; ++s)
                    part.hits.push_back({placed.start + bar * song.meter + s / 4.0, 'M', s % 2 ? 0.6 : 0.9});
        }
    }
}

// Words are NOTE:BEATS, split at the last colon. "r" is a rest, and "C4+E4:2" starts both notes on
// the same beat. Beats count from the song start, since tune parts ignore the form. The beat
// advances by the full length while the note sounds for 0.95 of it.
std::vector<Note> parseTune(const std::vector<std::string>& words, size_t first, const std::string& where) {
    std::vector<Note> notes;
    double beat = 0;
    for (size_t i = first; i < words.size(); ++i) {
        const auto colon = words[i].rfind(':');
        if (colon == std::string::npos)
            throw RecipeError(where + ": a tune note is NOTE:BEATS, not \"" + words[i] + "\"");
        const double len = parseNumber(words[i].substr(colon + 1), where);
        if (len <= 0)
            throw RecipeError(where + ": a note lasts more than nothing");
        const std::string pitches = words[i].substr(0, colon);
        if (pitches != "r") {
            std::stringstream ss(pitches);
            for (std::string p; std::getline(ss, p, '+');)
                notes.push_back({beat, len * 0.95, double(parsePitch(p, where)), 1.0});
        }
        beat += len;
    }
    return notes;
}

// Lines are handled in order, so meter and key must come before the section lines that read them.
// The form is resolved only after all lines have been read, so it may name sections defined later.
Song parseSong(const Block& block) {
    Song song;
    std::vector<std::string> formWords;
    for (const auto& line : block.lines) {
        const auto& w = line.words;
        const std::string& k = w[0];
        auto need = [&](size_t n) {
            if (w.size() < n)
                throw RecipeError(line.where + ": \"" + k + "\" needs more words");
        };
        if (k == "tempo") {
            need(2);
            song.tempo = parseNumber(w[1], line.where);
            // Only tempos from 30 to 300 bpm are accepted.
            if (song.tempo < 30 || song.tempo > 300)
                throw RecipeError(line.where + ": tempo out of range");
        } else if (k == "meter") {
            need(2);
            song.meter = int(parseNumber(w[1], line.where));
            if (song.meter != 3 && song.meter != 4)
                throw RecipeError(line.where + ": meter is 3 or 4");
        } else if (k == "key") {
            need(3);
            song.tonic = pitchClass(w[1], line.where);
            auto it = modes().find(w[2]);
            if (it == modes().end())
                throw RecipeError(line.where + ": unknown mode \"" + w[2] + "\"");
            song.scale = it->second;
        } else if (k == "seed") {
            need(2);
            song.seed = uint64_t(parseNumber(w[1], line.where));
        } else if (k == "play") {
            need(2);
            if (w[1] != "loop" && w[1] != "once")
                throw RecipeError(line.where + ": play loop or play once");
            song.loop = w[1] == "loop";
        } else if (k == "reverb" || k == "room" || k == "tail" || k == "level") {
            need(2);
            const double v = parseNumber(w[1], line.where);
            (k == "reverb" ? song.reverb
             : k == "room" ? song.room
             : k == "tail" ? song.tail
                           : song.level) = v;
        } else if (k == "section") {
            need(3);
            Section sec;
            sec.name = w[1];
            for (size_t i = 2; i < w.size(); ++i) {
                std::string text = w[i];
                // A chord without ":BEATS" lasts one bar of the current meter.
                double len = song.meter;
                const auto colon = text.find(':');
                if (colon != std::string::npos) {
                    len = parseNumber(text.substr(colon + 1), line.where);
                    text = text.substr(0, colon);
                }
                ChordSpan span;
                span.beat = sec.beats;
                span.len = len;
                // "-" repeats the previous chord for another span, as in "I - IV:2 V:2".
                if (text == "-") {
                    if (sec.chords.empty())
                        throw RecipeError(line.where + ": \"-\" holds a chord, none yet");
                    span.chord = sec.chords.back().chord;
                } else {
                    span.chord = parseChord(text, song, line.where);
                }
                sec.chords.push_back(span);
                sec.beats += len;
            }
            // A second section with the same name replaces the first.
            song.sections[sec.name] = sec;
        } else if (k == "form") {
            need(2);
            // A later form line replaces an earlier one.
            formWords.assign(w.begin() + 1, w.end());
        } else if (k == "part" || k == "tune") {
            Part part;
            part.where = line.where;
            size_t first;
            if (k == "part") {
                need(3);
                part.role = w[1];
                part.instrument = w[2];
                first = 3;
            } else {
                need(2);
                part.role = "tune";
                part.instrument = w[1];
                first = 2;
            }
            // Settings run up to "|". Only a tune may have words after it.
            auto bar = std::find(w.begin(), w.end(), "|");
            std::vector<std::string> settings(w.begin(), bar);
            Params p(settings, first, line.where);
            part.gain = p.num("gain", 1.0);
            part.pan = std::clamp(p.num("pan", 0.0), -1.0, 1.0);
            // Default octaves: 2 for bass, 5 for lead and 4 for everything else.
            const int defaultOctave = part.role == "bass" ? 2 : part.role == "lead" ? 5 : 4;
            part.octave = int(p.num("oct", defaultOctave));
            part.from = int(p.num("from", 0));
            part.until = int(p.num("until", 1 << 20));
            const std::string defaults = part.role == "lead"    ? "flowing"
                                         : part.role == "bass"  ? "root"
                                         : part.role == "arp"   ? "up8"
                                         : part.role == "comp"  ? "offbeat"
                                         : part.role == "drums" ? "rock"
                                                                : "";
            // Lead reads its choice from "style" and every other role from "pattern". Pad and tune
            // have an empty default.
            part.style = p.str(part.role == "lead" ? "style" : "pattern", defaults);
            part.fill = p.num("fill", 0) != 0;
            part.crash = p.num("crash", 0) != 0;
            // "in" is a comma-separated list of section names. Empty pieces such as a trailing
            // comma are skipped.
            std::stringstream in(p.str("in", ""));
            for (std::string s; std::getline(in, s, ',');)
                if (!s.empty())
                    part.in.insert(s);
            p.finish();
            if (part.role == "drums") {
                if (part.instrument != "kit")
                    throw RecipeError(line.where + ": drums play the \"kit\"");
            } else if (!isInstrument(part.instrument)) {
                throw RecipeError(line.where + ": unknown instrument \"" + part.instrument + "\"");
            }
            if (k == "tune") {
                if (bar == w.end())
                    throw RecipeError(line.where + ": a tune lists its notes after \"|\"");
                part.notes = parseTune(w, size_t(bar - w.begin()) + 1, line.where);
            } else if (bar != w.end()) {
                throw RecipeError(line.where + ": only a tune lists notes");
            }
            song.parts.push_back(std::move(part));
        } else {
            throw RecipeError(line.where + ": unknown song setting \"" + k + "\"");
        }
    }
    double beat = 0;
    int index = 0;
    for (const auto& word : formWords) {
        std::string name = word;
        // Trailing primes mark a varied repeat: "A''" plays section A under the label "A''".
        while (!name.empty() && name.back() == '\'')
            name.pop_back();
        auto it = song.sections.find(name);
        if (it == song.sections.end())
            throw RecipeError(block.where + ": form names unknown section \"" + name + "\"");
        // The pointer refers to the section stored in song.sections. No section is added after
        // this point.
        song.form.push_back({&it->second, word, beat, index++});
        beat += it->second.beats;
    }
    song.beats = beat;
    for (const auto& part : song.parts)
        for (const auto& n : part.notes)
            song.beats = std::max(song.beats, n.beat + n.len / 0.95);
    if (song.beats <= 0)
        throw RecipeError(block.where + ": song [" + block.name + "] has no music");
    if (song.parts.empty())
        throw RecipeError(block.where + ": song [" + block.name + "] has no parts");
    return song;
}

// A small stereo room (parallel damped combs into series all-passes, per channel).
class Room {
public:
    // Six damped comb filters feed two all-pass filters. `spread` lengthens every delay line, so
    // the two channels (spread 0 and 23) echo differently. Feedback is held between 0.5 and 0.95.
    Room(double size, int spread) {
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491};
        static const int passes[] = {556, 441};
        for (int c : combs)
            combs_.push_back({std::vector<float>(size_t(c + spread), 0.0f), 0, 0.0f});
        for (int a : passes)
            passes_.push_back({std::vector<float>(size_t(a + spread), 0.0f), 0, 0.0f});
        feedback_ = float(std::clamp(size, 0.5, 0.95));
    }
    float tick(float in) {
        float out = 0;
        for (auto& c : combs_) {
            const float y = c.buf[c.pos];
            // A one-pole low-pass on the delayed sample damps high frequencies each time they go
            // round the loop.
            c.store = y * 0.7f + c.store * 0.3f;
            c.buf[c.pos] = in + c.store * feedback_;
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        for (auto& a : passes_) {
            const float y = a.buf[a.pos];
            // All-pass with gain 0.5: the line stores the input plus half the delayed sample and
            // outputs the delayed sample minus the input.
            a.buf[a.pos] = out + y * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            out = y - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<float> buf;
        size_t pos;
        float store;
    };
    std::vector<Line> combs_, passes_;
    float feedback_;
};

}  // namespace

// Reads only the first "play" line that has a value, without parsing the song. Any value other
// than "loop" means no loop. Without such a line the song loops, matching Song's default.
bool songLoops(const Block& recipe) {
    for (const auto& line : recipe.lines)
        if (line.words[0] == "play" && line.words.size() > 1)
            return line.words[1] == "loop";
    return true;
}

Pcm renderSong(const Block& block) {
    Song song = parseSong(block);
    // Each part's notes and hits must be filled before mixing. Tune parts already hold their notes
    // from parsing.
    for (auto& part : song.parts) {
        if (part.role == "drums")
            generateDrums(song, part);
        else if (part.role != "tune")
            generatePart(song, part);
    }
    const double secondsPerBeat = 60.0 / song.tempo;
    // Rounds to the nearest sample.
    auto sampleAt = [&](double beat) { return size_t(std::llround(beat * secondsPerBeat * kRate)); };
    // A loop is exactly the song's length. A song played once gets `tail` extra seconds so its
    // last notes can ring out.
    const size_t length = sampleAt(song.beats) + (song.loop ? 0 : size_t(song.tail * kRate));

    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels.assign(2, std::vector<float>(length, 0.0f));
    // One generator serves all parts in order, so the velocity jitter of a part depends on the
    // parts before it.
    Rng rng(song.seed * 31 + 7);
    for (const auto& part : song.parts) {
        std::vector<float> mono(length, 0.0f);
        for (const auto& n : part.notes)
            renderNote(part.instrument, n.midi, n.len * secondsPerBeat,
                       n.vel * rng.range(0.94, 1.0) * part.gain, rng, mono, sampleAt(n.beat));
        for (const auto& h : part.hits)
            renderDrum(h.voice, h.vel * rng.range(0.9, 1.0) * part.gain, rng, mono, sampleAt(h.beat));
        // What rings past the end of a loop sounds again over its start.
        if (song.loop)
            wrapTail(mono, length);
        else
            mono.resize(length, 0.0f);
        // Equal-power pan. Pan -1 gives angle 0: left √2, right 0. Pan 0 gives π/4: both channels
        // at 1.
        const double angle = (part.pan + 1.0) * kPi / 4.0;
        const float left = float(std::cos(angle) * std::sqrt(2.0)),
                    right = float(std::sin(angle) * std::sqrt(2.0));
        for (size_t i = 0; i < length; ++i) {
            pcm.channels[0][i] += mono[i] * left;
            pcm.channels[1][i] += mono[i] * right;
        }
    }

    if (song.reverb > 0) {
        for (int c = 0; c < 2; ++c) {
            Room room(song.room, c * 23);
            auto& ch = pcm.channels[size_t(c)];
            std::vector<float> wet(length);
            // A loop first plays its last seconds into the room, so that the echoes heard at
            // its start are those of its end: the reverb joins the end to the start as well.
            // (The room has died away well within five seconds.)
            if (song.loop)
                for (size_t i = length - std::min(length, size_t(5 * kRate)); i < length; ++i)
                    room.tick(ch[i] * 0.05f);
            for (size_t i = 0; i < length; ++i)
                wet[i] = room.tick(ch[i] * 0.05f);
            for (size_t i = 0; i < length; ++i)
                ch[i] = float(ch[i] * (1.0 - song.reverb * 0.5) + wet[i] * song.reverb);
        }
    }

    if (!song.loop) {
        // Fades the last tenth of a second to zero, or half the song if it is shorter. The final
        // sample becomes 0.
        const size_t fade = std::min(length / 2, size_t(kRate / 10));
        for (auto& ch : pcm.channels)
            for (size_t i = 0; i < fade; ++i)
                ch[length - 1 - i] *= float(i) / float(fade);
    }
    double sum = 0;
    for (const auto& ch : pcm.channels)
        for (float s : ch)
            sum += double(s) * s;
    // RMS over both channels together.
    const double rms = std::sqrt(sum / double(2 * length));
    const double top = pcm.peak();
    if (rms <= 0 || top <= 0)
        throw RecipeError(block.where + ": song [" + block.name + "] is silent");
    // Aims for the song's RMS level but caps the peak at 0.85. Example: level 0.06, RMS 0.02 and
    // peak 0.5 give min(3, 1.7) = 1.7.
    const double gain = std::min(song.level / rms, 0.85 / top);
    for (auto& ch : pcm.channels)
        for (float& s : ch)
            s = float(s * gain);
    return pcm;
}

}  // namespace sounds

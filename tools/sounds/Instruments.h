#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sounds {

// Simple instruments of the sequencer. A note is added into `out` from sample `at`; it
// sounds for `seconds` and then rings out for the instrument's own release.
bool isInstrument(const std::string& name);
void renderNote(const std::string& instrument, double midi, double seconds, double velocity, Rng& rng,
                std::vector<float>& out, size_t at);

// Drum voices, by the letters used in drum patterns: K kick, S snare, H closed hat,
// O open hat, C crash, T low tom, M middle tom, U high tom, P timpani, L clap, Z shaker,
// R rim.
bool isDrum(char voice);
void renderDrum(char voice, double velocity, Rng& rng, std::vector<float>& out, size_t at);

}  // namespace sounds

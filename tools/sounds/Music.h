#pragma once

#include "OggIO.h"
#include "Recipe.h"

namespace sounds {

// The music sequencer. A song block describes a piece by its harmony and arrangement; the
// melodies of generated parts come from a seeded generator, so a few lines make a track:
//
//   tempo 120            beats per minute
//   meter 4              beats per bar (3 or 4)
//   key D minor          tonic and mode (major, minor, dorian, mixolydian, phrygian,
//                        lydian, harmonic)
//   seed 5               varies the generated melodies
//   play loop|once       a loop is made so that its end runs into its start; a once-track
//                        ends with `tail` seconds of ringing
//   section A i VI III VII     one chord a bar (roman numerals on the key; "V7", "iio",
//                              "bVII", "IV:2" for two beats, "-" holds the last chord)
//   form A A B A         the order of sections (A' plays A with a new ending)
//   part ROLE INSTRUMENT key=value...
//        roles: lead (generated melody: style=calm|flowing|driving|sparse|fanfare),
//        bass (pattern=root|pulse|quarters|walk|octave|waltz|gallop), pad (held chords),
//        arp (pattern=up8|up16|updown8|triplet), comp (pattern=offbeat|beats|half|waltz|sync),
//        drums (kit; pattern=rock|battle|march|boss|soft|disco|tribal|halftime|shuffle|
//        pulse|waltz|waltzsoft|timp|heartbeat, fill=1, crash=1)
//        common: gain=1 pan=0 oct=N from=FORM_INDEX until=FORM_INDEX in=A,B
//   tune INSTRUMENT key=value... | C5:1 E5:0.5 r:0.5 C5+E5+G5:2 ...
//        written notes (beats), starting at the top of the song
//   reverb 0.25          wet share of the room
//   room 0.8             room size (0.5 .. 0.95)
//   tail 2.5             seconds after the last beat of a once-track
//   level 0.06           loudness (RMS) the mix is scaled to
Pcm renderSong(const Block& recipe);

// Whether a song block asks for a loop (play loop, the default) or a single pass.
bool songLoops(const Block& recipe);

}  // namespace sounds

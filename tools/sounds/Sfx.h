#pragma once

#include "OggIO.h"
#include "Recipe.h"

namespace sounds {

// The effect synthesiser: an effect is one or more layers, each a single oscillator in the
// manner of the classic retro-game effect generators (a wave whose pitch slides, wobbles
// and jumps, shaped by an attack-sustain-decay envelope and swept filters), started at its
// own offset and mixed. Settings, all optional, in natural units:
//
//   sound  gain=1 peak=0.7 loop=SECONDS overlap=SECONDS seed=N
//   layer  wave=square|pulse|saw|sine|triangle|noise|hiss  at=0 gain=1
//          freq=HZ slide=OCT/S accel=OCT/S2 minfreq=HZ  duty=0.5 dutysweep=/S
//          vib=SEMITONES vibrate=HZ  trem=0..1 tremrate=HZ
//          attack=S sustain=S decay=S punch=0..1 curve=1
//          arp=RATIO arptime=S  repeat=S
//          lpf=HZ lpfsweep=OCT/S res=0..1  hpf=HZ hpfsweep=OCT/S
//          flange=MS flangesweep=MS/S  drive=1
//
// "noise" is noise held at a rate that follows freq (it has a pitch); "hiss" is white.
// With loop=SECONDS the effect is made that long and its end is crossfaded into its start
// so that it can repeat without a click.
Pcm renderEffect(const Block& recipe);

}  // namespace sounds

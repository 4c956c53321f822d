#pragma once

// The soak run: the whole game headless on one stage for many frames under seeded random
// clicks, drags, key presses and Escapes, from the splash or from a saved game. It notices
//   - an exception escaping a frame;
//   - memory the game holds that keeps growing (the heap in use, not the resident size,
//     which under AddressSanitizer also holds its quarantine);
//   - a trapped player: a long run of input that shows nothing new on screen while the
//     in-game menu never opens, the map never shows and the title is never reached;
//   - a screen it was expected to reach and never did.
// A crash or a sanitizer report ends the process on its own. It counts which views and
// windows it reached, by class name, and which places (an area view's area, by its class).

#include "support/HeapInUse.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ysmar::soak {

// The save slot a run with a start save loads from (written afresh at every start).
inline constexpr const char* kStartSlot = "save999";

struct SoakOptions {
    long frames = 5000;
    std::uint64_t seed = 1;
    // The built game folder (data/, sound/ and the asset list).
    std::filesystem::path content;
    // Where the run starts: empty for the splash; else the game is loaded, once the title
    // shows, from this save file...
    std::filesystem::path saveFile;
    // ...or from the named start save (see StartSaves.h), built through the game's own save
    // code at the start of the run.
    std::string startSave;
    // When set, the run only builds its start save and copies the file here (to look at it
    // in the real game), running no frames.
    std::filesystem::path writeSave;
    // Points of the overworld map (their indices in the point table) entered in turn as their
    // windows' "Travel" does, once the start save has loaded: the first as soon as the map
    // shows, each next one once the map shows it (the story has come that far). The lab (61)
    // starts the run in the species designer's look editor.
    std::vector<int> enterPoints;
    // A misc object (its id in the area) of the first entered point, or -1: the party starts a
    // few steps short of the nearest such object it can walk to, to play on from deep inside
    // (the point's area is built first if the save holds none).
    int besideMisc = -1;
    // Frames of input that show nothing new and find no way out before the run fails.
    long stuckFrames = 1200;
    // Every so many frames the screen is drawn and compared with what was seen before.
    long sampleEvery = 12;
    // Class names (as printed in the reach report) that the run must reach.
    std::vector<std::string> expect;
    // Runs before each frame's input (tests plant views with it).
    std::function<void(long frame)> beforeFrame;
};

// How often a view or window class was on screen: the frames it was there, and how many
// times it came (was there and had not been the frame before).
struct Reach {
    long frames = 0;
    long arrivals = 0;
};

struct SoakResult {
    bool passed = true;
    // Why it failed, one line each.
    std::vector<std::string> failures;
    long inGameFrames = 0;
    int restarts = 0;
    // Frame at which the trapped player was noticed; -1 when never.
    long stuckAt = -1;
    // Heap in use after the warm-up and at the end, in KiB.
    long heapStartKiB = 0;
    long heapEndKiB = 0;
    // Keyed "view NAME" and "window NAME" (NAME the demangled class name).
    std::map<std::string, Reach> reached;
};

// Runs the soak. The options' content folder must hold the built game. Saves go to a folder
// of the run's own under the system's temporary folder, removed at the end.
SoakResult runSoak(const SoakOptions& options);

// The reach table as the soak prints it, one class a line.
std::string formatReach(const std::map<std::string, Reach>& reached);

// Whether samples of the memory in use keep growing: the last third all above the first
// third's highest by more than `margin`. Fewer than six samples never do.
bool keepsGrowing(const std::vector<long>& samples, long margin);

// The memory the game holds (the test support's count).
using test::heapInUse;

}  // namespace ysmar::soak

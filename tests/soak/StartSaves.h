#pragma once

// Saved games the soak can start from, built at run time through the game's own new-game and
// save code (no saved file is kept in the repository). Each is one row of startSaves().

#include <string>
#include <utility>
#include <vector>

namespace ysmar::soak {

struct StartSave {
    std::string name;
    // The god: alignment (0 good, 1 evil, 2 neutral, as the new game takes it) and experience.
    int alignment = 0;
    int godExperience = 0;
    // The story stage the map is advanced to.
    int storyStage = 0;
    // The party, the reserves and the rest of the followers: (species index, level).
    std::vector<std::pair<int, int>> party;
    std::vector<std::pair<int, int>> reserves;
    std::vector<std::pair<int, int>> others;
    // Item and equipment counts: (index, count).
    std::vector<std::pair<int, int>> items;
    std::vector<std::pair<int, int>> equipment;
    int gold = 0;
    // How many of the locations the story shows have been visited (their areas built).
    int visited = 0;
    // The map point travelled into once the save is loaded (its "Travel"), or -1 to start on
    // the map.
    int enter = -1;
    // Story fields set after the stage: (field, value).
    std::vector<std::pair<int, int>> storyFields;
    // A misc object of the entered point's area, or -1: the area is built into the save and
    // the party starts (its rope cell) a few steps short of the nearest such object it can
    // walk to from the area's start, to play on from deep inside.
    int startBeside = -1;
};

// The start save of that name; null for an unknown name.
const StartSave* findStartSave(const std::string& name);

// Every start save, by name.
const std::vector<StartSave>& startSaves();

// A step on the area's grid (one cell right, left, down or up), or none.
struct BesideStep {
    int dx = 0;
    int dy = 0;
};

// Puts the rope cell of map point `point`'s area `steps` cells of walking short of the misc
// object `misc` nearest (by walking) to the area's start, so that entering the point starts
// there; the area is built first, as a first travel builds it, when there is none yet. False
// when the point is no location or no such object can be walked to. With `steps` 0 the party
// starts next to the object where it can, and `toward` gets the step into it.
bool startBesideMisc(int point, int misc, int steps = 4, BesideStep* toward = nullptr);

// Builds the game of the named start save (the game's tables loaded, its title showing) and
// writes it to the save `slot` through the game's own save code. False for an unknown name or
// a failed write.
bool writeStartSave(const std::string& name, const std::string& slot);

}  // namespace ysmar::soak

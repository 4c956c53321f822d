#pragma once

#include "platform/ByteArray.h"

#include <functional>
#include <memory>
#include <vector>

namespace ysmar {

class Follower;
class FollowerType;
class Ysmar;

// One saved game read from its bytes but not yet in play. Loading is two steps: `parse`
// reads the whole record into a SaveRecord without touching the running game, and `commit`
// makes it the game in play. A record that is cut short, of another version, or that names
// something the tables do not hold fails in `parse`, and the running game stays exactly as
// it was.
//
// The record, all big-endian: version (short), map camera x and y (floats), the god, gold
// (int), play time (float), the custom species (short count, then records), the team (byte
// count), the reserves (byte count), the roster (short count), one byte per item, weapon
// and book of the tables, the bestiary (short count, then bytes), the visited locations
// (unsigned byte count, then an unsigned point index and the location's record each) and
// the story progress (int). docs/save-format.md gives every field.
class SaveRecord {
public:
    using FollowerList = std::vector<std::shared_ptr<Follower>>;

    // What the overworld map keeps in a saved game. The map installs its own functions;
    // until it does, no location has been visited and the progress is kept here.
    struct MapHooks {
        // Writes the location count and, for each visited location, its point index and
        // record.
        std::function<void(platform::ByteArray&)> writeLocations;
        // Reads the record of the location at point `index` without changing the map and
        // returns what puts it in place. Throws InvalidRecord when the index names no map
        // location. Empty: no point is a location, so every index is refused.
        std::function<std::function<void()>(platform::ByteArray&, int index, int version)> readLocation;
        // Resets every map point for a new game or a loaded one, by the god's alignment.
        std::function<void(int alignment)> resetAll;
        std::function<int()> getProgress;
        std::function<void(int progress)> setProgress;
    };
    static MapHooks& mapHooks();
    // Back to the functions of a game without a map (tests).
    static void resetMapHooks();

    int version = 0;
    double mapX = -1;
    double mapY = -1;
    std::shared_ptr<Ysmar> player;
    int gold = 0;
    double loadTime = 0;
    // The custom species, numbered from the end of the built-in table.
    std::vector<std::shared_ptr<FollowerType>> species;
    FollowerList team;
    FollowerList reserves;
    FollowerList roster;
    std::vector<int> items;
    std::vector<int> equipment;
    std::vector<int> books;
    std::vector<int> known;
    std::vector<int> own;
    std::vector<std::function<void()>> locations;
    int progress = 0;

    // Reads a whole record from the stream's position. Throws platform::EOFError for a
    // record cut short and InvalidRecord for any other fault; changes nothing of the
    // running game either way (Follower::oldVer is back to false afterwards).
    static SaveRecord parse(platform::ByteArray& bytes);
    // Writes the game in play at the stream's position; returns the stream's position after
    // the team (the header a save slot previews). Throws std::logic_error without a game.
    static std::size_t write(platform::ByteArray& bytes);

    // Makes this the game in play (once: the arrays move into Main): the custom species, the map camera, the
    // god, the money, the follower arrays, the inventories, the bestiary, the map points and the progress.
    // Shows nothing and leaves the play-time clock to the caller.
    void commit();
};

}  // namespace ysmar

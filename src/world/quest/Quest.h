#pragma once

#include <functional>
#include <memory>
#include <string>

#include "world/Location.h"

namespace ysmar::world {
class Events;
class Followers;
}  // namespace ysmar::world

namespace ysmar::world::quest {

// The base of the scripted quest areas: a location of 16 by 4 chunks whose progress is one
// state byte saved in front of the area record, entered at column 12, left only through the
// quest's own exits. It draws the winding main path every quest starts from: a start room,
// a band with side branches and their rooms, an end room and ragged wall edges.
//
// Every drawing operation takes tile ids (indexes of Tile::list); positions are cells.
class Quest : public Location {
public:
    // Quest progress, a bit set of each quest's own; only bits 0-7 are saved.
    int state = 0;

    explicit Quest(int floor, int width = 16, int height = 4);

    // The quest area of a map location whose content-template id is id, built with that
    // content (generated and filled), or only allocated when events is null; null for an id
    // that has no quest.
    static std::shared_ptr<Area> create(int id, std::shared_ptr<Events> events);
    // Forgets the tile ids the quest areas and their rooms took from the tile catalogue on
    // their first generation: the next one takes them from the catalogue then loaded.
    static void forgetTileIds();

    int startX() const override { return 12; }
    bool canLeave() const override { return false; }
    // The state byte, then the area record.
    void write(platform::ByteArray& output) const override;
    // Reads the state byte and the area record; a record refused by the area leaves the
    // state as it was too.
    void read(platform::ByteArray& input, int version) override;

    // --- The quest's own operations ------------------------------------------------------------
    // A round room centred on (x, y) was made; its corridor leaves to side 0 east, 1 west,
    // 2 north or 3 south.
    virtual void addCircle(int /*x*/, int /*y*/, int /*side*/) {}
    // A round room of radius r with a vertical corridor from its centre towards row toY.
    virtual void drawCircle2(int floor, int path, int x, int y, int r, int toY);
    // A round room of radius r with a horizontal corridor to the east or the west.
    virtual void drawCircle3(int floor, int path, int x, int y, int r, bool east);
    // Column x of a band of width rows below row y, with its path line one row closer to the
    // band; returns the path line's new row.
    virtual int drawLine(int floor, int path, int x, int y, int pathY, int width);
    // The whole main path from the start room to the end room, with up to two branches, then
    // 8000 probes that roughen the straight edges of the floor against the wall.
    virtual void createPaths(int floor, int path, int wall, int width = 4, bool split = false);
    virtual bool pathfind(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) { return false; }
    virtual bool isComplete() const { return false; }

    // The shared way out: the rope cell becomes the cell of the party's leader, then the
    // party travels back to the map (with an autosave unless told otherwise).
    void exit(const std::shared_ptr<Followers>& followers, bool autosave = true);

    // The misc object in cell (x, y), or -1 (also outside the map).
    int miscAt(int x, int y) const;
    // The first cell, column by column from the west, that holds misc object m; false when
    // none does.
    bool findMisc(int m, int& x, int& y) const;
    // The rival's note of a paired quest, names filled in, over the current view.
    static void showRivalNote(const std::string& text);

protected:
    // Whether the area of map point `point` is a quest that is complete (false while the
    // point has no area yet).
    static bool partnerComplete(int point);
    // Runs draw, which draws the map and says whether every room the quest needs came out,
    // until it does, at most tries times; before each new try every cell is cleared back to
    // the fill. Whether the last try succeeded.
    bool redrawUntil(int tries, const std::function<bool()>& draw);
    // Puts path into (x, y) and a block of wall three wide and four high above it: the niche
    // a door or an opening is cut into.
    void wallBlock(int x, int y, int path, int wall);
    // Whether cell (x, y) is inside the map and holds tile id tile in the tile's layer.
    bool holds(int x, int y, int tile) const;
    // Whether turning the floor cell (x, y) into wall keeps its open neighbours joined
    // around it (open: floor or path), so that no way through the map is cut.
    bool canRoughen(int x, int y, int floor, int path) const;
};

}  // namespace ysmar::world::quest

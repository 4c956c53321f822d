#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar::platform {
class BitmapData;
class ByteArray;
}  // namespace ysmar::platform

namespace ysmar::world {
class Area;
class Events;
}  // namespace ysmar::world

namespace ysmar::map {

// A point of the overworld map that owns an area: an ordinary location built by its
// terrain's region, or a quest location built by its quest. The area is built on the first
// travel (or from a saved game) and kept, with every change the party makes to it, until the
// next new game or load.
class MapLocation : public MapPoint {
public:
    int terrain;
    // The content template of the area (an index of world::Events::list); for a quest point
    // also the quest's id.
    int events;
    bool quest;
    std::shared_ptr<world::Area> area;

    MapLocation(std::string name, std::string desc, int terrain, int events, int x, int y, bool quest = false)
        : MapPoint(std::move(name), std::move(desc), quest ? QUEST : LOCATION, x, y),
          terrain(terrain), events(events), quest(quest) {}

    // The content-template id of the location entered last: -1 on the map, 999 in the preserve.
    static inline int cur_location = -1;
    // The terrain names by terrain number; also the area music.
    static inline const std::array<std::string, 11> terrain_names{
        "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano", "Sky", "Crystal"};
    // The thumbnail pictures by terrain, made by the first drawing of each and kept for the run
    // (empty until the first thumbnail is drawn).
    static inline std::vector<std::shared_ptr<platform::BitmapData>> thumbs;

    void drawIcon(platform::Sprite& target, int x, int y) override;
    std::string getDetail() const override;
    std::string getLabel() const override;
    // Travel from the map: builds the area on the first visit, then enters it at the rope
    // cell (once) or at its start, with an autosave before the view changes.
    void enter() override;
    void reset() override;

    // area := a new area of this location: generated and filled from content, or only
    // allocated, waiting for a saved record, when content is null.
    virtual void createArea(std::shared_ptr<world::Events> content);
    // The location record: what the area writes.
    virtual void write(platform::ByteArray& out) const;
    // Rebuilds the area from a location record, without generating it.
    virtual void read(platform::ByteArray& in, int version);

    // The area createArea would build, not kept: null when the terrain's region (or the
    // quest) cannot be built.
    virtual std::shared_ptr<world::Area> buildArea(std::shared_ptr<world::Events> content) const;
    // A new area read from a location record with a fresh content object of the location's
    // template; this location is left as it is. Throws what the record readers throw.
    std::shared_ptr<world::Area> readArea(platform::ByteArray& in, int version) const;

    // A new area of the terrain's region built from the content record: generated and filled
    // at once, or only allocated (the region's floor everywhere) for a saved area to be read
    // into when events is null. Null for a terrain outside 0 to 10.
    static std::shared_ptr<world::Area> newArea(int terrain, std::shared_ptr<world::Events> events);
    // Forgets the tile ids every region and quest area took from the tile catalogue on its
    // first generation (another catalogue puts other tiles there): the next area takes them
    // from the catalogue then loaded.
    static void forgetTileIds();

    // --- Thumbnails -------------------------------------------------------------------------
    // Draws the terrain's small picture into target with its top-left tile corner at (x, y);
    // the picture rises 30 pixels above that corner (the sky's 50), and the terrain's effects
    // (water, torch, fog, snow, sky) join it.
    static void drawLocation(int terrain, platform::Sprite& target, double x, double y);
    // The terrain's picture as (x, y, core-sheet id) triples around (x, y).
    static void composeLocation(int terrain, std::vector<double>& list, double x, double y);
    static void drawTile(std::vector<double>& list, double x, double y, int id);
    // w by h copies of one tile, row by row.
    static void drawFloor(std::vector<double>& list, int id, double x, double y, int w = 3, int h = 3);
    // A w by h block of consecutive tiles, row by row.
    static void drawObject(std::vector<double>& list, int w, int h, int id, double x, double y);
    // A strip one tile wide and three high of autotile kind, in 16-pixel quarters.
    static void drawPath(std::vector<double>& list, double x, double y, int kind);

    // --- The location block of a saved game -------------------------------------------------
    // The count, then the point index and record of every visible location with an area, in
    // point order.
    static void writeLocations(platform::ByteArray& out);
    // Reads the record of the location at point index into a new area and returns what puts
    // it in place; the map is not touched. Throws InvalidRecord for an index that names no
    // location or a record that does not fit it, platform::EOFError for a record cut short.
    static std::function<void()> readLocation(platform::ByteArray& in, int index, int version);
    // Makes the whole-game save write and read the locations through these two.
    static void installSaveHooks();
};

}  // namespace ysmar::map

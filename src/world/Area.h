#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ByteArray.h"
#include "platform/DisplayObject.h"
#include "world/Tile.h"

namespace ysmar {
class Battle;
class Ysmar;
}  // namespace ysmar

namespace ysmar::world {

class AreaRenderer;
class Chunk;
class EnemyGroup;
class Events;
class Followers;

// A saved area that does not fit the area rebuilt for it: cut short or corrupted. The
// area is left as it was before the read.
class AreaRecordError : public std::runtime_error {
public:
    explicit AreaRecordError(const std::string& what) : std::runtime_error("area record: " + what) {}
};

// An explorable place: a grid of width by height chunks of 16 by 16 cell words, the content
// record whose groups, items and signs the cells' events name, and the rope position. The
// regions, the quest areas and the preserve's areas derive from it and override the virtual
// operations; this class gives every default.
//
// Cells are addressed over the whole area, 0 <= x < width * 16 and 0 <= y < height * 16.
// Reads outside the area see cell word 0; writes outside it are ignored with a trace line.
class Area : public std::enable_shared_from_this<Area> {
public:
    static inline const std::vector<std::string> ambush{"It's an ambush!", "They came out of nowhere!"};
    static inline const std::vector<std::string> reinforcements{"They brought reinforcements!",
                                                                "It's an ambush!"};
    // The misc id of the hidden ambush in areas without signs.
    static constexpr int AMBUSH = 9;

    int width;
    int height;
    std::vector<std::shared_ptr<Chunk>> chunks;
    std::shared_ptr<Events> events;
    int floorTile;
    int ropeX = -1;
    int ropeY = -1;

    // Fills the grid with the floor tile. Generation and placement follow in populate, once
    // the object is complete (a constructor cannot reach the regions' overrides).
    Area(int width, int height, int floor);
    virtual ~Area();
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    // A plain area; with content it is generated and filled at once.
    static std::shared_ptr<Area> create(int width, int height, int floor, std::shared_ptr<Events> events = nullptr);
    // With content: keeps it, generates the map and places the content.
    void populate(std::shared_ptr<Events> content);

    // --- The area model ----------------------------------------------------------------------
    virtual void regenerate();
    virtual void generate() {}
    virtual void update() {}
    virtual void enter(const std::shared_ptr<Followers>& /*followers*/) {}
    virtual int getChunkWidth() const { return width; }
    virtual int getChunkHeight() const { return height; }
    virtual int getTileWidth() const { return width * 16; }
    virtual int getTileHeight() const { return height * 16; }
    virtual const std::shared_ptr<Chunk>& getChunk(int cx, int cy) const;
    virtual std::int32_t getTile(int x, int y) const;
    virtual void setTile(int x, int y, const Tile& tile);
    virtual void placeTile(int x, int y, const Tile& tile);
    virtual void placeEvent(int x, int y, int id);
    virtual int startX() const { return 2; }
    virtual int startY() const { return 32; }
    virtual double distance(int x, int y) const;
    virtual std::uint32_t getColor() const { return 0xFFFFFF; }
    virtual int getType() const { return 0; }
    virtual std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& /*view*/) { return nullptr; }
    virtual std::shared_ptr<platform::DisplayObject> getBackground(AreaRenderer& /*view*/) { return nullptr; }
    virtual bool tileOverlayX() const { return false; }
    virtual bool tileOverlayY() const { return false; }
    virtual bool centerOverlay() const { return true; }

    // --- Events on the map -------------------------------------------------------------------
    virtual bool canPlaceEvent(int x, int y) const;
    virtual bool isEventBlocking(int byte) const;
    virtual int getMiscId(int id) const { return id - firstMiscId(); }
    virtual bool _checkEvent(int x, int y) const;
    virtual bool checkEvent(int x, int y, int w, int h) const;
    virtual bool containsPos(const std::vector<int>& list, int x, int y) const;
    virtual bool placeEnemyGroup(int x, int y, int group);
    virtual void placeItem(int x, int y, int i);
    virtual void placeEquipment(int x, int y, int e);
    virtual void placeBook(int x, int y, int b);
    virtual void placeSign(int x, int y, int kind);
    virtual void placeMisc(int x, int y, int m);
    // Draws event id at local cell (x, y) of a chunk: into data's events list when data is
    // given, else into the first list of lists.
    virtual void renderEvent(int id, int x, int y, struct ChunkData* data, DrawListSet* lists);
    virtual bool isInGroup(std::int32_t cell, int group, int member) const;
    virtual int removeItem(int x, int y);
    virtual int removeEvent(int x, int y, int group, int member, int step, int carried);
    virtual void callReinforcements(int group, const std::shared_ptr<Followers>& followers,
                                    const std::vector<std::string>& messages);
    virtual void startBattle(int id, const std::shared_ptr<Followers>& followers, int x, int y, int reward = -2);
    virtual bool isEnemy(std::int32_t cell) const;
    virtual void getItem(int index, const std::shared_ptr<Followers>& followers, int x, int y, int replacement);
    virtual void hitEvent(int id, const std::shared_ptr<Followers>& followers, int x, int y);
    virtual void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y);
    virtual void renderMisc(int m, DrawList& list, struct ChunkData* data, int x, int y);
    virtual bool miscBlocking(int m) const;
    virtual bool canLeave() const { return true; }

    // --- Save record ---------------------------------------------------------------------------
    // ropeX, ropeY (signed 16-bit), the content record's groups, then every chunk's 256 cells.
    virtual void write(platform::ByteArray& output) const;
    // Reads a record written by write into this area (rebuilt by kind and size first). A
    // record that ends early or holds an impossible cell is refused with AreaRecordError,
    // and the area keeps everything it held before.
    virtual void read(platform::ByteArray& input, int version);

    virtual int transparentTile() const { return -1; }
    // The subclasses' own placement while the content record places its objects.
    virtual int placeEvents(std::vector<int>& free, std::vector<int>& rejected, int count);
    virtual void leave();
    virtual bool canUseRope() const { return true; }
    virtual int getWater() const { return 0; }

    // The level of the enemy god of a fight against the group: one above its strongest
    // member when that one is at or above the given level, else the level itself.
    static int getEnemyLevel(int level, const EnemyGroup& group);
    // Makes the enemy god and the fight against a group (the player's active party first);
    // also the fight of a guarded unique reward.
    std::shared_ptr<Battle> makeBattle(EnemyGroup& group, bool silentGod);

    // --- The event-id space -------------------------------------------------------------------
    // Number of enemy groups (G), of catalogue entries (M = items + equipment + books) and of
    // unique rewards (U), and the first misc id S = 6G + M + U + 8.
    int groupCount() const;
    static int catalogueCount();
    int uniqueCount() const;
    int firstMiscId() const;
    bool hasSigns() const;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width * 16 && y < height * 16; }

protected:
    // Writes the event byte of a cell directly (no redraw).
    void setEventByte(int x, int y, int value);
    // The cell under the leader of the walker.
    static void leaderCell(const Followers& followers, int& x, int& y);
};

}  // namespace ysmar::world

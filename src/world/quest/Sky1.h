#pragma once

#include <array>
#include <memory>
#include <string>

#include "world/quest/Quest.h"

namespace ysmar::ui {
class DialogBox;
}

namespace ysmar::world {
class Drift;
}

namespace ysmar::world::quest {

class Fairy;

// Cloudhaven (quest id 14): cloud bands and rooms over the open sky, bobbing slowly. The
// Sand Man waits in the far east room; two lost fairies, Pia and Lia, wait in the branch
// rooms, and hidden cloud ambushes lie on the paths. Reuniting the fairies wins the Sand
// Man's respect (his allegiance instead of a fight). Paired with the catacombs.
//
// state bits: 0 arrival shown, 1 complete, 2 Pia follows, 3 Lia follows, 4 fairies reunited.
class Sky1 : public Quest {
public:
    using Handler = std::function<bool(ui::DialogBox&)>;

    static constexpr int EMPTY = 2;
    static constexpr int WALL_TILE = 72;
    static constexpr int AMBUSH_CLOUD = 0;
    static constexpr int SANDMAN = 1;
    static constexpr int PIA = 2;
    static constexpr int LIA = 3;
    static constexpr int NOTE = 4;
    static constexpr int SANDMAN_SPEAKER = 16;
    static constexpr int PIA_SPEAKER = 17;
    static constexpr int LIA_SPEAKER = 18;
    static constexpr int SANDMAN_SPECIES = 54;
    static constexpr int GIFT = 8;
    static constexpr int PARTNER_POINT = 19;
    // The cloud and the water; -1 until the catalogue is known.
    static inline int WALL = -1;
    static inline int WATER = -1;
    static const std::array<std::string, 11> dialog;
    static const std::string arrival;

    // The bobbing of the map layer of the current view (null before one is built).
    std::shared_ptr<Drift> drift;
    // The fairy following the party, or null.
    std::shared_ptr<Fairy> fairy;

    Sky1();

    static void initTiles();
    // The path marker: a passable layer-1 tile.
    static int pathMarker();

    void generate() override;
    void update() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    int getType() const override { return 9; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    std::shared_ptr<platform::DisplayObject> getBackground(AreaRenderer& view) override;
    // The open sky is left undrawn, so the background shows through.
    int transparentTile() const override { return EMPTY; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    bool miscBlocking(int m) const override;
    bool isComplete() const override { return (state & 0x02) != 0; }
    bool canLeave() const override { return isComplete(); }
    int placeEvents(std::vector<int>& free, std::vector<int>& taken, int count) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    virtual bool isFloor(int x, int y, const Tile& tile, bool noEvent);
    virtual void addPath();
    // A hidden cloud ambush by group 10 + k.
    virtual void handleAttack(int k, const std::shared_ptr<Followers>& followers, int x, int y);
    virtual void removeSandman(int x, int y);
    virtual void cloudhaven_boss();
    virtual void uniteFairies(const std::shared_ptr<Followers>& followers, int x, int y);
    virtual void accept_alliance();

    // Takes the path marker off every cell holding tile (with invert, not holding it).
    static void removePath(Area& area, int tile, bool invert = false);

private:
    void sandmanMenu(bool reunited);
    void choice1_handle(int choice);
    void choice2_handle(int choice);
    void choice3_handle(int choice);
    void fairyMenu(int kind, const std::shared_ptr<Followers>& followers, int x, int y);
    // The party walker of the area view on screen, or null.
    static std::shared_ptr<Followers> currentWalker();
    void removeSandmanAround(const std::shared_ptr<Followers>& followers);
    Handler afterClose(std::function<void()> then);
};

}  // namespace ysmar::world::quest

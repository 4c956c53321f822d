#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/DialogBox.h"
#include "world/Location.h"

namespace ysmar::world::quest {

// The hidden room behind the last boulder room: a round cave with a dance floor, twelve
// dancers who greet the party one word at a time, and Boudri at the top of the aisle, an
// Upper Ysmar disguised as a mortal. Walking into him brings a flash and the accusation;
// a gnoll then confirms his alibi, the story moves on and the party is back on the map. The
// room is built anew each time and never saved; it has no way out but the scene's end.
class Disco : public Location {
public:
    static inline int WALL = -1;
    static constexpr int FLOOR = 1;
    static constexpr int PATH = 47;
    static inline int WATER = -1;
    static constexpr int WALL_TILE = 2;
    // Misc objects: Boudri, the gnoll, then the dancers of each species.
    static constexpr int BOUDRI = 0;
    static constexpr int GNOLL = 1;
    static constexpr int DANCERS = 2;
    static constexpr int BOUDRI_SPEAKER = 24;
    static constexpr int GNOLL_SPEAKER = 25;
    static constexpr int GNOLL_SPECIES = 8;
    static const std::array<int, 6> enemies;
    static const std::array<std::string, 15> dialog;
    static const std::array<std::string, 5> greetings;

    // The party walker, from the moment it walks into Boudri.
    std::shared_ptr<Followers> followers;
    bool canTalk = true;

    // A new room for the cave's content, whose numbering it uses for its own figures.
    static std::shared_ptr<Disco> make(std::shared_ptr<Events> events);
    Disco();

    void generate() override;
    int startX() const override { return 16; }
    int startY() const override { return 23; }
    void handleMisc(int m, const std::shared_ptr<Followers>& walker, int x, int y) override;
    void enter(const std::shared_ptr<Followers>& walker) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    bool isPath(std::int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    int getType() const override { return 10; }
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool centerOverlay() const override { return false; }
    bool canLeave() const override { return false; }
    bool canUseRope() const override { return false; }

    // The scene's steps: the story moves on, the gnoll takes Boudri's place, the greeting
    // ends, the accusation starts after the flash.
    virtual bool end(ui::DialogBox& box);
    virtual void addGnoll();
    virtual bool gnoll(ui::DialogBox& box);
    virtual void closeTalk();
    virtual void startDialog();
    static void initTiles();

private:
    void placeFigure(int x, int y, int m);
};

}  // namespace ysmar::world::quest

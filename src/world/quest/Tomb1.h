#pragma once

#include <array>
#include <memory>
#include <string>

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The catacombs (quest id 13): a crypt whose way out is sealed. The spirit beside the sealed
// door opens it once the three haunted altars are exorcised (a fight each); the dark passage
// behind the door leads to the boss, whose defeat promotes the player. Paired with the cloud
// quest: whichever is completed first completes the other, which then shows the rival's note.
//
// state bits: 0-2 altar i exorcised, 3 spirit spoken to, 4 spirit's farewell (or the partner
// done), 5 passage entered (complete), 6 greeting shown.
class Tomb1 : public Quest {
public:
    static constexpr int ALTAR_0 = 0;
    static constexpr int SPIRIT = 3;
    static constexpr int PASSAGE = 4;
    static constexpr int NOTE = 5;
    static constexpr int ORNAMENT = 6;
    // The spirit's speaker id.
    static constexpr int SPIRIT_SPEAKER = 15;
    // The partner's map point (the cloud quest) and the story letter.
    static constexpr int PARTNER_POINT = 20;
    static constexpr int LETTER = 19;

    // The crypt's wall (the fill), worn path and water; -1 until the catalogue is known.
    static inline int WALL = -1;
    static inline int PATH = -1;
    static inline int WATER = -1;
    static const std::array<std::string, 13> dialog;

    Tomb1();

    // Fills the class-wide tile ids once the tile catalogue is loaded (a constructor does it,
    // so an area read from a save knows them without generating).
    static void initTiles();

    void generate() override;
    void update() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    int getType() const override { return 6; }
    std::uint32_t getColor() const override { return 0xE0D1EE; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool isComplete() const override { return (state & 0x20) != 0; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    // The fight of altar i (0-2) standing at (x, y); false when it could not start.
    virtual bool handleAltar(int i, const std::shared_ptr<Followers>& followers, int x, int y);
    // Opens the door above the spirit standing at (x, y). With followers the map shakes and
    // the pause the spirit's conversation set ends with the shake; without, nothing moves.
    virtual void openExit(int x, int y, const std::shared_ptr<Followers>& followers);
    virtual void catacombs_boss(const std::shared_ptr<Followers>& followers);
    virtual void placeWallEvents(int x, int y);

    // Whether every altar the quest needs stands on the map.
    bool altarsPlaced() const;

    // Gives the promotion letter at story stage 2 unless one is held.
    static void becomeDistinguished();
    // The rival's note, names filled in, over the current view.
    static void showQuestComplete();

private:
    void talkToSpirit(const std::shared_ptr<Followers>& followers, int x, int y);
    void enterPassage(const std::shared_ptr<Followers>& followers);
    int altarCount_ = 0;
};

}  // namespace ysmar::world::quest

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// Godmount (quest id 39): a long, pitch-dark cave where only lit torches show the way. The
// Crazy Gnoll at the entrance sells torches; the Goddess waits behind a far opening to the
// east. Paired with the volcano: whichever is completed first, the rival completes the other,
// and this cave then shows the rival's note.
//
// state bits: 0-1 questions asked (0..3), 3 intro shown, 4 complete.
class Cave2 : public Quest {
public:
    static constexpr int OPENING = 0;
    static constexpr int WAY_OUT = 1;
    static constexpr int NOTE = 2;
    static constexpr int GNOLL = 3;
    static constexpr int DECORATION = 4;
    static constexpr int GNOLL_SPEAKER = 30;
    static constexpr int TORCH = 23;
    static constexpr int PRICE = 20;
    static constexpr int PARTNER_POINT = 55;
    static constexpr int PATH = 47;
    static inline int WATER = -1;
    static inline int WALL = -1;
    static const std::array<std::string, 7> dialog;
    static const std::string intro;
    static const std::string note;

    int endX = -1;
    int endY = -1;

    Cave2();
    static void initTiles();

    void generate() override;
    void update() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool isComplete() const override { return (state & 0x10) != 0; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    virtual void handleChoice(int index);
    virtual void buyTorches();
    // The merchant's greeting (shared with his twin in the swamp): the game holds still, the
    // gnoll says greeting, then buy runs when only selling is left, or else the choice
    // between a question (choose(0)) and buying under buyLabel (choose(1)).
    static void greet(const std::string& greeting, bool sellOnly, const std::string& buyLabel,
                      std::function<void()> buy, std::function<void(int)> choose);
    // The merchant's sale of item id: as many as the gold pays for, or "Not enough money!"
    // (which ends the merchant's pause) when not even one.
    static void offerSale(int id);
    // The sale of item id at 20 gold each, at most `most`; its end releases the merchant's pause.
    static void openSale(int id, int most);
    // The sale's row: the item with the count held and the price (shared with the swamp).
    static void addItem(platform::Sprite& target, int id, double x, double y, bool clickable);
    // Adds count of item id for total gold and ends the merchant's pause (count 0: nothing
    // bought). The item list grows first when it is shorter.
    static void doBuy(int id, int count, int total);
    // The rival's note of this pair, names filled in, over the current view.
    static void showQuestComplete();
};

}  // namespace ysmar::world::quest

/*
 * Builds and runs the pitch-dark cave with the torch merchant. generate lays out rivers, a winding
 * path, walls, floors and objects. It then puts the exit door, a torch, the gnoll and a decoration
 * at the start, and a far opening wherever addCircle recorded the path's end. The state field ties
 * the visits together: enter shows the intro once, update completes the cave when the partner
 * quest finishes first, and handleMisc turns the opening into the goddess scene. Talking to the
 * gnoll runs greet, then handleChoice or the static sale chain offerSale, openSale, addItem and
 * doBuy, which end the pause that greet sets.
 */
#include "world/quest/Cave2.h"

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene17.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Mosaic.h"
#include "screens/BuyMenu.h"
#include "screens/ConfirmBuySell.h"
#include "screens/ItemList.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/quest/Darkness.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

using cutscenes::Scene1;
using ui::DialogBox;

// Three question-and-answer pairs follow the greeting: question k (0 to 2) is entry 1 + 2k and its
// answer is entry 2 + 2k.
const std::array<std::string, 7> Cave2::dialog = {
    "Welcome stranger! I'm Crazy Gnoll, the wealthy salesman, and I've got torches to light your way!",
    "Do you know where I can find a Goddess in these caves?",
    "No, I haven't had a chance to explore deep into the caves, as they're so dark. But my guess is that you can "
    "find a Goddess far to the east - that's how it always seems to work out. You'll need to buy plenty of torches "
    "if you want to get there though!",
    "Haven't I seen you before?",
    "Nah, but I have a twin brother in the Naga Swamp - maybe you've met him?",
    "You have a twin brother?",
    "Yeah, he's Crazy Gnoll too - but his business isn't doing as well as mine. Who'd have guessed? Torches in a "
    "dark cave sell better than boards in a swamp!",
};

const std::string Cave2::intro = "It's so dark in this cave! How am I going to find and defeat the Goddess?";
const std::string Cave2::note =
    "$rival was here. If you're reading this $name, I have already beaten this quest and am qualified for the "
    "tournament!";

Cave2::Cave2() : Quest(Tile::AUTOTILE_ST + 5) {
    initTiles();
}

// WALL doubles as the "already set" flag, so the tile ids are filled in once, and only after the
// autotile table has been loaded.
void Cave2::initTiles() {
    if (WALL == -1 && Tile::AUTOTILE_ST >= 0) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
}

// Called again here so that a cave generated before any constructor still gets real tile ids
// instead of -1.
void Cave2::generate() {
    initTiles();
    RegionSteps::rivers(*this, WATER, 2);
    createPaths(1, PATH, WALL, 4, true);
    const int sx = startX();
    // The door rows sit above sy: the bottom half at sy - 1 and the top half at sy - 2, so the
    // party stands on sy when it steps out.
    const int sy = startY() - 2;
    wallBlock(sx, sy, PATH, WALL);
    createWalls(WALL, 2, 1, 0.3, 0.5, 0.0);
    drawFloor(Tile::at(1), {8, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(Tile::at(1), {8, 1}, WATER);
    drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
    drawObjects({6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + 48);
    // The path stays PATH through the wall and object passes and only becomes plain floor
    // afterwards.
    replace(Tile::at(PATH), Tile::at(1));
    drawFloor(Tile::at(1), {8, 4, 2}, Tile::AUTOTILE_ST + 6);
    setTile(sx, sy - 1, Tile::at(71));
    setTile(sx, sy - 2, Tile::at(70));
    placeMisc(sx, sy - 1, WAY_OUT);
    // endX is set only by addCircle side 1, so a layout without that end circle gets no far
    // opening.
    if (endX >= 0) {
        setTile(endX, endY - 1, Tile::at(71));
        setTile(endX, endY - 2, Tile::at(70));
        placeMisc(endX, endY - 1, OPENING);
    }
    placeTile(sx + 1, sy - 2, Tile::at(Tile::TORCH));
    placeItem(sx, sy, TORCH);
    placeMisc(sx + 1, sy, GNOLL);
    placeMisc(sx - 1, sy, DECORATION);
}

// side selects what the circle holds: 1 marks the far end, and 2 and 3 place an item numbered past
// the end of Item::list, at offsets 19 and 40.
void Cave2::addCircle(int x, int y, int side) {
    const int items = static_cast<int>(Item::list.size());
    if (side == 1) {
        endX = x;
        // Two rows up, as at the start, so that generate's door rows endY - 1 and endY - 2 lie
        // inside the walled block.
        endY = y - 2;
        wallBlock(endX, endY, PATH, WALL);
    } else if (side == 2) {
        placeItem(x, y, items + 19);
    } else if (side == 3) {
        placeItem(x, y, items + 40);
    }
}

void Cave2::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER);
}

void Cave2::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Cave2::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

std::shared_ptr<platform::DisplayObject> Cave2::getOverlay(AreaRenderer& view) {
    return Darkness::create(std::static_pointer_cast<AreaRenderer>(view.shared_from_this()));
}

void Cave2::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // M is the first sprite id after every item and book icon. The note and the gnoll use ids
    // counted on from M, and the decoration uses an upper-tile id.
    const int M = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size());
    int id = -1;
    if (m == NOTE) {
        id = M + 9;
    } else if (m == GNOLL) {
        id = M + 16;
    } else if (m == DECORATION) {
        id = Main::TILE_ST + Tile::UPPER_ST + 51;
    }
    if (id >= 0) {
        // Each entry is three numbers: pixel x, pixel y lifted a quarter cell, and the sprite id.
        // For example, x 3 and y 5 give 96.5 and 152.5.
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.25) * 32 + 0.5, static_cast<double>(id)});
    }
}

void Cave2::enter(const std::shared_ptr<Followers>& /*followers*/) {
    // Bit 3 makes the player's opening line play on the first entry only.
    if ((state & 0x08) == 0) {
        state |= 0x08;
        Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), intro));
    }
}

void Cave2::update() {
    // Runs only while the cave is unfinished and the partner quest has passed its point 55, so
    // that the rival gets credit for this cave.
    if ((state & 0x10) != 0 || !partnerComplete(PARTNER_POINT)) {
        return;
    }
    // Sets complete (bit 4) together with intro shown (bit 3), so a first visit after the rival
    // won shows no intro.
    state |= 0x18;
    int x = 0, y = 0;
    if (findMisc(OPENING, x, y)) {
        placeMisc(x, y, WAY_OUT);
    }
    // startX() - 1, startY() - 2 is the cell left of the start, where generate puts the
    // decoration.
    placeMisc(startX() - 1, startY() - 2, NOTE);
}

void Cave2::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    // The base handling runs first for every misc object; the cases below only add this cave's
    // behaviour.
    Quest::handleMisc(m, followers, x, y);
    switch (m) {
    case OPENING:
        // The goddess is met with a party only; without one the opening stays as it is.
        if (!PartyCheck::check("goddess")) {
            break;
        }
        // The opening becomes an exit at once, so returning to it later leaves the cave instead of
        // replaying the scene.
        placeMisc(x, y, WAY_OUT);
        // The rope point is one row below the opening, on the cell the party stands on.
        ropeX = x;
        ropeY = y + 1;
        state |= 0x10;
        Main::playSFX("travel");
        transition::Mosaic::start();
        if (Main::instance) {
            Main::instance->setView(cutscenes::Scene17::create(shared_from_this()), false);
        }
        break;
    case WAY_OUT:
        exit(followers);
        break;
    case NOTE:
        showQuestComplete();
        break;
    case GNOLL: {
        auto self = std::static_pointer_cast<Cave2>(shared_from_this());
        // Once all three questions have been asked, state & 3 is 3 and the gnoll goes straight to
        // the sale.
        greet(
            dialog[0], (state & 3) == 3, "Buy Torches", [self] { self->buyTorches(); },
            [self](int choice) { self->handleChoice(choice); });
        break;
    }
    default:
        break;
    }
}

void Cave2::handleChoice(int index) {
    if (index == 0) {
        // asked counts the questions answered so far. At 3 nothing is left to ask and the pause
        // from greet is simply released.
        const int asked = state & 3;
        if (asked >= 3) {
            Main::unpause(nullptr);
            return;
        }
        auto release = Scene1::afterSlideOut([] { Main::unpause(nullptr); });
        // For example, asked 1 plays entries 3 and 4. The answer's release ends the pause after
        // the box slides out.
        Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), dialog[std::size_t(1 + 2 * asked)],
                                         Scene1::nextTalk(GNOLL_SPEAKER, dialog[std::size_t(2 + 2 * asked)], release)));
        // The count goes up as soon as the talk is queued, so the next choice of Question moves on
        // to the next pair.
        state = (state & ~3) | (asked + 1);
    } else if (index == 1) {
        buyTorches();
    } else {
        Main::unpause(nullptr);
    }
}

void Cave2::buyTorches() {
    offerSale(TORCH);
}

void Cave2::greet(const std::string& greeting, bool sellOnly, const std::string& buyLabel,
                  std::function<void()> buy, std::function<void(int)> choose) {
    // The pause lasts until one of the sale or question branches calls unpause.
    Main::pause(nullptr);
    // The lambda owns its own copies of buy and choose, because it runs after greet has returned.
    auto next = Scene1::afterSlideOut([sellOnly, buyLabel, buy = std::move(buy), choose = std::move(choose)] {
        if (sellOnly) {
            buy();
            return;
        }
        // Option 0 is Question, with no icon, and option 1 is buyLabel. choose gets the picked
        // index, which handleChoice reads as 0 question, 1 buy, any other index leave.
        Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
            std::vector<std::string>{"Question", buyLabel}, std::vector<int>{-1, Main::SKILL_ST + 36}, choose,
            std::nullopt));
    });
    Main::openMenuLater(Scene1::talk(GNOLL_SPEAKER, greeting, next));
}

void Cave2::offerSale(int id) {
    // Integer division gives the largest count the gold pays for: 65 gold at 20 each allows 3, and
    // 19 gold allows 0.
    const int most = Main::gold / PRICE;
    if (most <= 0) {
        Main::openMenuLater(ui::Window::create<DialogBox>(
            "Not enough money!", Scene1::afterSlideOut([] { Main::unpause(nullptr); }), true, 0, 30, 1));
        return;
    }
    openSale(id, most);
}

void Cave2::openSale(int id, int most) {
    Main::openMenuLater(ui::Window::create<ui::ConfirmBuySell>(
        "How many would you like?", "Buy", id, PRICE, most,
        [](platform::Sprite& target, int id, double x, double y, bool clickable) { addItem(target, id, x, y, clickable); },
        [](int id, int count, int total) { doBuy(id, count, total); }));
}

void Cave2::addItem(platform::Sprite& target, int id, double x, double y, bool clickable) {
    if (id < 0 || static_cast<std::size_t>(id) >= Item::list.size() || !Item::list[std::size_t(id)]) {
        return;
    }
    // Items never added to the player's list count as 0 held.
    const int held = static_cast<std::size_t>(id) < Main::item_list.size() ? Main::item_list[std::size_t(id)] : 0;
    auto icon = ui::ItemList::addItem(*Item::list[std::size_t(id)], target, x, y, held, clickable, true);
    if (icon) {
        ui::BuyMenu::addCost(*icon, PRICE);
    }
}

void Cave2::doBuy(int id, int count, int total) {
    if (count != 0 && id >= 0) {
        auto& items = Main::item_list;
        // The list is padded with zeros up to id so that the first purchase of an item can be
        // stored.
        if (items.size() <= static_cast<std::size_t>(id)) {
            items.resize(static_cast<std::size_t>(id) + 1, 0);
        }
        items[static_cast<std::size_t>(id)] += count;
        // total is the cost worked out by the sale dialog, and it is taken from the gold as given.
        Main::gold = static_cast<int>(Main::gold - total);
    }
    // The pause is released even when the count is 0.
    Main::unpause(nullptr);
}

void Cave2::showQuestComplete() {
    showRivalNote(note);
}

}  // namespace ysmar::world::quest

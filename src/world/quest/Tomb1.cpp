/*
 * Builds and runs the catacombs area. generate draws the crypt again until addCircle has recorded
 * all three altar rooms in altarCount_, then seals the door above the spirit near the start.
 * handleMisc routes each event object by its misc id: altars start fights, the spirit runs a
 * chained conversation that can open the door, the passage leads through a dark cutscene to the
 * boss, and the note shows the rival's message. Progress lives in the bit set state, which
 * handleMisc, enter and update read and write, so each step happens only once. update ends the
 * quest early when the partner quest is done.
 */
#include "world/quest/Tomb1.h"

#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Item.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Mosaic.h"
#include "shell/Shake.h"
#include "ui/ItemPopup.h"
#include "world/AreaRenderer.h"
#include "world/Fog.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/Tomb.h"
#include "world/content/Events.h"
#include "world/quest/QuestFight.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

using cutscenes::Scene1;

// Indices as used below: 0 is the greeting in enter, 1 to 6 the first talk with the spirit (player
// and spirit taking turns), 7 his repeat line, 8 and 9 his farewell on a first or a later visit,
// 10 and 11 the dark passage, and 12 the rival's note.
const std::array<std::string, 13> Tomb1::dialog = {
    "Look, more fools who ventured into the catacombs only to die.",
    "Did you just threaten me?",
    "No, I was merely remarking that you're stuck here, just like I am. Eventually, you'll die too, just like I "
    "did.",
    "I am here to become a Distinguished Ysmar, not to die! There MUST be a way out!",
    "Only if the three altars are exorcised can the way be opened. Many have tried, but they are haunted by "
    "terrible ghouls.",
    "What altars?",
    "There's one far to the east of here. If you exorcise all three, return here and I will open the way out.",
    "Still haven't exorcised the three altars yet? I figured it was too much for you...",
    "Thank you for exorcising the three altars! I can now open an exit for both you and my old bones to finally "
    "leave these cursed catacombs!",
    "Finally, my soul is released! Thank you so much - I will now open an exit behind me...",
    "This exit is so dark, I can't see a thing!\xC5\n\xC5\nWait, I think I see some light up ahead\xC5."
    "\xC5."
    "\xC5."
    "\xC5",
    "WHAT IS THAT?!?!\xC8\xFE",
    "$rival was here. If you're reading this $name, I have already beaten this quest and been promoted to "
    "\"Distinguished Ysmar\" status!",
};

namespace {

// How often the crypt is drawn again when a branch room (and its altar) is missing.
constexpr int kTries = 200;

}  // namespace

// The base gets AUTOTILE_ST + 5 directly, the value WALL will hold, because WALL may still be -1
// before initTiles runs.
Tomb1::Tomb1() : Quest(Tile::AUTOTILE_ST + 5) {
    initTiles();
}

void Tomb1::initTiles() {
    // Runs its body once. While the catalogue is not loaded (AUTOTILE_ST negative) nothing is set,
    // so a later call can still fill the ids.
    if (WALL == -1 && Tile::AUTOTILE_ST >= 0) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
        PATH = Tile::AUTOTILE_ST + 11;
    }
}

void Tomb1::generate() {
    initTiles();
    // The altars of the north and south branches stand in rooms the path may not make: the
    // crypt is drawn again until all three exist.
    const bool drawn = redrawUntil(kTries, [this] {
        // Reset on every attempt, because addCircle only ORs bits in and a failed drawing would
        // otherwise leave its rooms counted.
        altarCount_ = 0;
        // The underground river runs down from a random column of the top row.
        RegionSteps::rivers(*this, WATER, 1);
        createPaths(1, PATH, WALL);
        // 7 means all three bits: side 2 sets 1, side 3 sets 2 and side 1 sets 4.
        return altarCount_ == 7;
    });
    // When every attempt fails, the last drawing is kept and only traced, so an altar can be
    // missing from the map.
    if (!drawn) {
        platform::trace("catacombs: an altar room is missing after every attempt");
    }
    const int sx = startX();
    // The spirit stands two rows above the start cell, with the sealed door in the two rows above
    // him.
    const int sy = startY() - 2;
    wallBlock(sx, sy, PATH, WALL);
    placeMisc(sx, sy, SPIRIT);
    placeMisc(sx - 1, sy, ORNAMENT);
    createWalls(WALL, 2, 1, 0.3, 0.5, 0.0, [this](int x, int y) { placeWallEvents(x, y); });
    drawFloor(Tile::at(1), {8, 1, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(Tile::at(1), {8, 1}, WATER);
    drawObjects({6, 1, 0.5}, 1);
    drawObjects({8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1}, Tile::UPPER_ST + 48);
    drawObjects({8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16}, Tile::UPPER_ST + 71);
    drawFloor(Tile::at(1), {8, 2, 2}, Tile::AUTOTILE_ST + 6);
    // The sealed door above the spirit.
    setTile(sx, sy - 1, Tile::at(11));
    setTile(sx, sy - 2, Tile::at(10));
}

// Sides 2 and 3 give altars 0 and 1, and side 1 gives altar 2 plus item 6 two cells to its left.
// Each altar gets an unlit torch above it, which handleAltar lights.
void Tomb1::addCircle(int x, int y, int side) {
    if (side == 2 || side == 3) {
        placeMisc(x, y, side - 2);
        placeTile(x, y - 1, Tile::at(Tile::TORCH_OFF));
        altarCount_ |= 1 << (side - 2);
    } else if (side == 1) {
        placeMisc(x, y, 2);
        placeTile(x, y - 1, Tile::at(Tile::TORCH_OFF));
        placeItem(x - 2, y, 6);
        altarCount_ |= 4;
    }
}

void Tomb1::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER, true);
}

void Tomb1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Tomb1::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

void Tomb1::placeWallEvents(int x, int y) {
    Tomb::placeWallEventsIn(*this, x, y);
}

std::shared_ptr<platform::DisplayObject> Tomb1::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Fog>(0.5, 320, 224);
}

bool Tomb1::altarsPlaced() const {
    int found = 0;
    // Cells are counted as width * 16 by height * 16, so the bounds are in chunk units of 16
    // cells.
    for (int x = 0; x < width * 16; ++x) {
        for (int y = 0; y < height * 16; ++y) {
            const int m = miscAt(x, y);
            if (m >= 0 && m <= 2) {
                found |= 1 << m;
            }
        }
    }
    return found == 7;
}

void Tomb1::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // M is the first sprite id after all items and books; the misc sprites are offsets from it.
    const int M = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size());
    // Each entry is three numbers: pixel x, pixel y raised by dy tiles, and the sprite id. For
    // example, an altar at (3, 5) pushes 96.5, 148.5 and M + 10.
    auto push = [&](double dy, int id) {
        list.push_back(x * 32 + 0.5);
        list.push_back((y - dy) * 32 + 0.5);
        list.push_back(id);
    };
    if (m >= 0 && m <= 2) {
        push(0.375, M + 10);
    } else if (m == SPIRIT) {
        push(0.25, M + 11);
    } else if (m == NOTE) {
        push(0.25, M + 9);
    } else if (m == ORNAMENT) {
        push(0.25, Main::TILE_ST + Tile::UPPER_ST + 51);
    }
}

void Tomb1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    if (m >= 0 && m <= 2) {
        // The bit is set before the fight so a second touch cannot start another fight. It is
        // cleared again when no fight starts, so the altar can be tried later.
        if ((state & (1 << m)) == 0) {
            state |= 1 << m;
            if (!handleAltar(m, followers, x, y)) {
                state &= ~(1 << m);
            }
        }
    } else if (m == SPIRIT) {
        talkToSpirit(followers, x, y);
    } else if (m == PASSAGE) {
        // Bit 5 means the passage was already entered, so the passage now just leads out.
        if ((state & 0x20) != 0) {
            exit(followers);
        } else {
            enterPassage(followers);
        }
    } else if (m == NOTE) {
        showQuestComplete();
    }
}

void Tomb1::talkToSpirit(const std::shared_ptr<Followers>& followers, int x, int y) {
    // The area stands still until the last box has gone, or until the door's quake is over.
    Main::pause(nullptr);
    // The altars are done when bits 0 to 2 are all set. first is read before bit 3 is set, so only
    // the first visit gets the long talk.
    const bool altarsDone = (state & 7) == 7;
    const bool first = (state & 0x08) == 0;
    state |= 0x08;
    auto self = std::static_pointer_cast<Tomb1>(shared_from_this());
    auto release = Scene1::afterSlideOut([] { Main::unpause(nullptr); });
    if (altarsDone) {
        state |= 0x10;
        // After the farewell the door opens. With followers, the pause is ended by openExit's
        // shake, not by release.
        auto door = Scene1::afterSlideOut([self, x, y, followers] { self->openExit(x, y, followers); });
        Main::openMenuLater(Scene1::talk(SPIRIT_SPEAKER, dialog[first ? 8 : 9], door));
        return;
    }
    if (!first) {
        Main::openMenuLater(Scene1::talk(SPIRIT_SPEAKER, dialog[7], release));
        return;
    }
    // The chain is built backwards, since each nextTalk runs its handler when its box closes. The
    // talk therefore plays as dialog 1, 2, 3, 4, 5, 6 and then release.
    const int p = Scene1::playerSpeaker();
    auto h = Scene1::nextTalk(SPIRIT_SPEAKER, dialog[6], release);
    h = Scene1::nextTalk(p, dialog[5], h);
    h = Scene1::nextTalk(SPIRIT_SPEAKER, dialog[4], h);
    h = Scene1::nextTalk(p, dialog[3], h);
    h = Scene1::nextTalk(SPIRIT_SPEAKER, dialog[2], h);
    Main::openMenuLater(Scene1::talk(p, dialog[1], h));
}

void Tomb1::openExit(int x, int y, const std::shared_ptr<Followers>& followers) {
    // The spirit's event byte is cleared and PASSAGE is put on the door cell one row above him.
    setEventByte(x, y, 0);
    setTile(x, y - 1, Tile::at(71));
    setTile(x, y - 2, Tile::at(70));
    placeMisc(x, y - 1, PASSAGE);
    if (!followers) {
        return;
    }
    auto view = followers->view();
    if (!view || !view->tiles) {
        // No map on screen to shake: the spirit's pause ends at once.
        Main::unpause(nullptr);
        return;
    }
    // The callback holds only a weak pointer. If the view is gone by the time the shake ends, only
    // the unpause runs.
    std::weak_ptr<AreaRenderer> weak = view;
    Shake::start(view->tiles, 20, 10, [weak] {
        if (auto v = weak.lock()) {
            v->refreshChunks();
        }
        Main::unpause(nullptr);
    });
    Main::playSFX("earthquake");
}

void Tomb1::enterPassage(const std::shared_ptr<Followers>& followers) {
    // When the party check fails, bit 5 stays clear and the passage can be entered again.
    if (!PartyCheck::check("catacombs_boss")) {
        return;
    }
    // Set before the cutscene, so the quest already counts as complete and the passage becomes a
    // way out.
    state |= 0x20;
    // A black 320 by 224 sprite replaces the view for the dark passage talk (dialog 10, then 11),
    // after which the boss fight starts.
    auto dark = std::make_shared<platform::Sprite>();
    dark->graphics().beginFill(0x000000);
    dark->graphics().drawRect(0, 0, 320, 224);
    dark->graphics().endFill();
    Main::playSFX("travel");
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(dark, false);
    }
    auto self = std::static_pointer_cast<Tomb1>(shared_from_this());
    const int p = Scene1::playerSpeaker();
    auto h = Scene1::nextTalk(p, dialog[11], Scene1::afterSlideOut([self, followers] { self->catacombs_boss(followers); }));
    Main::openMenuLater(Scene1::talk(p, dialog[10], h));
}

bool Tomb1::handleAltar(int i, const std::shared_ptr<Followers>& followers, int x, int y) {
    auto self = std::static_pointer_cast<Tomb1>(shared_from_this());
    int tx = x, ty = y;
    if (followers) {
        followers->leaderCell(tx, ty);
    }
    // After the fight, the area is entered again at the leader's cell, or at (0, 0) without
    // followers.
    auto next = [self, followers] {
        int cx = 0, cy = 0;
        if (followers) {
            followers->leaderCell(cx, cy);
        }
        Main::instance->enterArea(self, cx, cy);
        Main::playSFX("fire");
    };
    // Altar i fights enemy group 10 + i. The torch above is lit only when the fight really
    // started.
    if (!QuestFight::start(self, QuestFight::group(*this, i + 10), 0, false, "altar", next)) {
        return false;
    }
    placeTile(x, y - 1, Tile::at(Tile::TORCH));
    return true;
}

void Tomb1::catacombs_boss(const std::shared_ptr<Followers>& followers) {
    auto self = std::static_pointer_cast<Tomb1>(shared_from_this());
    // On victory the party leaves the area, then the promotion and an autosave follow.
    auto next = [self, followers] {
        self->exit(followers, false);
        becomeDistinguished();
        Main::autosave();
    };
    if (!QuestFight::start(self, QuestFight::group(*this, 13), 5, true, "catacombs_boss", next)) {
        // Nothing to fight: back into the crypt, the passage still to be entered.
        state &= ~0x20;
        int cx = startX(), cy = startY();
        if (followers) {
            followers->leaderCell(cx, cy);
        }
        if (Main::instance) {
            Main::instance->enterArea(self, cx, cy);
        }
    }
}

void Tomb1::enter(const std::shared_ptr<Followers>& /*followers*/) {
    // 0x60 is bits 5 and 6: no greeting once it was shown or after the passage was entered.
    if ((state & 0x60) != 0) {
        return;
    }
    state |= 0x40;
    Main::openMenuLater(Scene1::talk(SPIRIT_SPEAKER, dialog[0]));
}

void Tomb1::update() {
    // This runs only while the passage is unentered and once the partner quest is complete.
    if ((state & 0x20) != 0 || !partnerComplete(PARTNER_POINT)) {
        return;
    }
    // Setting bits 4 and 5 (0x30) makes the quest complete and stops this from running again.
    state |= 0x30;
    int x = 0, y = 0;
    if (findMisc(SPIRIT, x, y)) {
        placeMisc(x - 1, y, NOTE);
        // Without followers the door opens with no shake and no unpause.
        openExit(x, y, nullptr);
    }
}

void Tomb1::becomeDistinguished() {
    // This acts only when the low four bits of the story progress equal 2.
    if ((map::MapPoint::progress & 15) != 2) {
        return;
    }
    auto& items = Main::item_list;
    // One letter at most: nothing is given while one is held.
    if (items.size() > LETTER && items[LETTER] != 0) {
        return;
    }
    // The item list is grown with zeros when it is too short to hold the letter index.
    if (items.size() <= LETTER) {
        items.resize(LETTER + 1, 0);
    }
    items[LETTER] += 1;
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(ui::ItemPopup::createItem(LETTER, 1, true));
    }
}

void Tomb1::showQuestComplete() {
    showRivalNote(dialog[12]);
}

}  // namespace ysmar::world::quest

/*
 * Builds and plays the disco room. make sets the events before generate, which carves a round cave
 * with an aisle, puts Boudri at the aisle's top and, only when events exist, scatters two dancers
 * of each species. handleMisc sends a touch on Boudri through a flash into a dialog chain built
 * back to front: startDialog, then gnoll, then addGnoll, then end, which adds story progress and
 * leaves. A touch on a dancer shows one random greeting, and canTalk keeps it to one at a time
 * until closeTalk. The callbacks hold the room weakly, so they do nothing once the room is gone.
 */
#include "world/quest/Disco.h"

#include <cmath>

#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "shell/Fade.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "world/AreaRenderer.h"
#include "world/ChunkData.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/DiscoLights.h"
#include "world/quest/Flash.h"
#include "world/quest/FollowerDance.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

// Species for the dancers; misc id DANCERS + k dances as enemies[k].
const std::array<int, 6> Disco::enemies{5, 8, 21, 63, 78, 79};

const std::array<std::string, 15> Disco::dialog{
    "There's something strange about that person... I sense a great amount of power here...",
    "What a surprise! Another ysmar in my land. But is it wise, adventuring so bold and so grand?",
    "You! You're a ysmar!!!",
    "You do not lack for wit I see, I couldn't fool you with my disguise. Never mind it's only for mortal eyes. "
    "Upper Ysmar Boudri here, Upper Ysmar extraordinaire!",
    "But why disguise yourself as a mortal? That's so... demeaning. Unless... you have something to hide!",
    "Haven't you ever wanted to talk face-to-face? to sing, to laugh, to dance with each mortal race? To leave your "
    "divinity behind for a day? To know how your believers think, work, and play?",
    "Sure, but I don't think it's a feature that's been progra-",
    "No no my friend, do not protest - for each one of us knows what for us is best.",
    "Normally I'd agree, but not if \"what's best\" involves disguising yourself and murdering ysmars!!!",
    "Words nearly will not come to my tongue! What an unthinkable accusation!",
    "Then tell me, where were you on the evening of the 4th, exactly 3 days ago?",
    "Three days ago, I was here in fact! Any would know, I couldn't have done that atrocious act! And they won't "
    "vouch for me because I'm their ysmar - they only see the mortal Boudri.",
    "Hmm. There's a gnoll that looks... extremely trustworthy. Let's see what he has to say...",
    "... so yah, Boudri was here for sure 3 nights ago, revelin' n' singin' as usual.",
    "Darn it. Looks like Boudri couldn't have been the murderer. I guess this is a dead end. It's never the first "
    "suspect anyways.",
};

const std::array<std::string, 5> Disco::greetings{"Yo!", "Hey", "Peace", "Sup?", "Party!"};

void Disco::initTiles() {
    // Unlike Cave2, the ids are set again on every call once the autotile table is loaded.
    if (Tile::AUTOTILE_ST != -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
}

Disco::Disco() : Location(Tile::AUTOTILE_ST + 5, 2, 2) {
    initTiles();
}

std::shared_ptr<Disco> Disco::make(std::shared_ptr<Events> events) {
    auto disco = std::make_shared<Disco>();
    // This has to come before generate, which places no dancers without events.
    disco->events = std::move(events);
    disco->generate();
    disco->canTalk = true;
    return disco;
}

void Disco::generate() {
    initTiles();
    const Tile& floor = Tile::at(FLOOR);
    // The round floor has radius 8 around (16, 16); the aisle below runs from Boudri's row 15 down
    // to the start row 23.
    drawCircle(FLOOR, 16, 16, 8);
    createWalls(WALL, WALL_TILE, FLOOR, 0.3, 0.5, 0.0);
    for (int y = 15; y <= startY(); ++y) {
        Area::placeTile(16, y, Tile::at(PATH));
    }
    drawFloor(floor, {8, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(floor, {8, 1}, WATER);
    drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
    drawObjects({6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + 48);
    // The aisle stays PATH through the floor and object passes and becomes floor only here.
    replace(Tile::at(PATH), floor);
    drawFloor(floor, {8, 4, 2}, Tile::AUTOTILE_ST + 6);
    placeMisc(16, 15, BOUDRI);
    if (!events) {
        return;
    }
    std::vector<int> free = events->createAccessibilityMap(*this);
    // The map holds coordinate pairs, so n starts at the number of free cells, and each placement
    // hands back the new count.
    int n = static_cast<int>(free.size() / 2);
    std::vector<int> taken;
    // Relative ids that placeItem turns into the misc objects of the dancers.
    const int dancers = firstMiscId() - 6 * groupCount() + DANCERS;
    // The loop runs 12 times, and i / 2 gives each species two dancers. For example, i 5 places
    // species index 2, which is 21.
    for (int i = 0; i < 2 * static_cast<int>(enemies.size()); ++i) {
        n = events->placeBlockingEvent(*this, free, n, dancers + i / 2, taken);
    }
}

void Disco::placeFigure(int x, int y, int m) {
    auto view = followers ? followers->view() : nullptr;
    if (view) {
        // Through a live view the change shows at once; otherwise only the area data changes. m -1
        // clears the cell.
        view->placeEvent(x, y, m < 0 ? -1 : firstMiscId() + m);
    } else {
        placeEvent(x, y, m < 0 ? -1 : firstMiscId() + m);
    }
}

void Disco::handleMisc(int m, const std::shared_ptr<Followers>& walker, int x, int y) {
    // The base handling runs first for every misc object, Boudri and dancers alike.
    Location::handleMisc(m, walker, x, y);
    if (m == BOUDRI) {
        // Held from here until the view changes when the party leaves.
        Main::menus.push_back(nullptr);
        Main::playSFX("charge");
        // Kept for placeFigure, which later needs the view to swap in the gnoll.
        followers = walker;
        std::weak_ptr<Area> weak = shared_from_this();
        // The dialog waits until the flash finishes.
        auto flash = std::make_shared<Flash>([weak] {
            if (auto self = weak.lock()) {
                std::static_pointer_cast<Disco>(self)->startDialog();
            }
        });
        if (Main::instance && Main::instance->inner) {
            Main::instance->inner->addChild(flash);
        }
        // Boudri disappears from his cell while the flash plays.
        placeFigure(x, y, -1);
        return;
    }
    // Only one greeting shows at a time; closeTalk reopens talking when the greeting's text
    // finishes.
    if (!canTalk) {
        return;
    }
    auto view = walker ? walker->view() : nullptr;
    if (!view) {
        return;
    }
    // canTalk is cleared only once a view exists, so a touch with no view does not block later
    // greetings.
    canTalk = false;
    // greetings.size() is 5, so the index is floor(next() * 5).
    const auto& g = greetings[static_cast<std::size_t>(std::floor(platform::Random::next() * greetings.size()))];
    std::weak_ptr<Area> weak = shared_from_this();
    // The text starts about 5 pixels per character left of the cell's centre. For example, "Peace"
    // at x 3 starts at 3.5 * 32 - 25 = 87.
    view->addChild(ui::BounceWriter::create(0xFFFFFF, 10, g, (x + 0.5) * 32 - 5.0 * static_cast<double>(g.size()),
                                            (y - 0.5) * 32, 20, 0, [weak] {
                                                if (auto self = weak.lock()) {
                                                    std::static_pointer_cast<Disco>(self)->closeTalk();
                                                }
                                            }));
}

void Disco::closeTalk() {
    canTalk = true;
}

void Disco::startDialog() {
    using cutscenes::Scene1;
    const int player = Scene1::playerSpeaker();
    std::weak_ptr<Area> weak = shared_from_this();
    Scene1::Handler next = [weak](ui::DialogBox& box) {
        auto self = weak.lock();
        return self ? std::static_pointer_cast<Disco>(self)->gnoll(box) : true;
    };
    for (int i = 12; i >= 2; --i) {
        next = Scene1::nextTalk(i % 2 == 1 ? BOUDRI_SPEAKER : player, dialog[static_cast<std::size_t>(i)], next);
    }
    Main::openMenuLater(Scene1::talk(BOUDRI_SPEAKER, dialog[1], next));
}

bool Disco::gnoll(ui::DialogBox& /*box*/) {
    std::weak_ptr<Area> weak = shared_from_this();
    // addGnoll runs from inside the fade, so the gnoll appears while the screen is covered.
    transition::Fade::start(
        [weak] {
            if (auto self = weak.lock()) {
                std::static_pointer_cast<Disco>(self)->addGnoll();
            }
        },
        48);
    return true;
}

void Disco::addGnoll() {
    using cutscenes::Scene1;
    // The gnoll stands in Boudri's emptied cell at the top of the aisle.
    placeFigure(16, 15, GNOLL);
    std::weak_ptr<Area> weak = shared_from_this();
    Scene1::Handler last = [weak](ui::DialogBox& box) {
        auto self = weak.lock();
        return self ? std::static_pointer_cast<Disco>(self)->end(box) : true;
    };
    Main::openMenuLater(
        Scene1::talk(GNOLL_SPEAKER, dialog[13], Scene1::nextTalk(Scene1::playerSpeaker(), dialog[14], last)));
}

bool Disco::end(ui::DialogBox& /*box*/) {
    // Story progress is added before leaving, so it counts even though the room is never saved.
    map::MapPoint::addProgress(7);
    Main::playSFX("travel");
    if (Main::instance) {
        Main::instance->leaveArea();
    }
    return true;
}

void Disco::enter(const std::shared_ptr<Followers>& /*walker*/) {
    Main::openMenuLater(cutscenes::Scene1::talk(cutscenes::Scene1::playerSpeaker(), dialog[0]));
    // Every dancer created after this shares the same start count.
    FollowerDance::stCt = Main::ct;
    Main::playBGM("Cutscene7");
}

void Disco::renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) {
    if (m == BOUDRI) {
        // Boudri is a single sprite, pushed as pixel x, pixel y lifted a quarter cell, and the
        // sprite id 15 past the last item and book icon.
        list.push_back(x * 32 + 0.5);
        list.push_back((y - 0.25) * 32 + 0.5);
        list.push_back(Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + 15);
    } else if (m == GNOLL) {
        RegionSteps::drawFigure(GNOLL_SPECIES, list, x, y);
    } else if (m >= DANCERS && m < DANCERS + static_cast<int>(enemies.size()) && data && data->above) {
        // Dancers are live sprites added to the chunk's upper layer, not draw-list entries. For
        // example, m 4 dances as enemies[2], species 21.
        data->above->addChild(FollowerDance::create(x * 32, (y - 0.25) * 32, enemies[static_cast<std::size_t>(m - DANCERS)]));
    }
}

bool Disco::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

void Disco::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER);
}

std::shared_ptr<platform::DisplayObject> Disco::getOverlay(AreaRenderer& /*view*/) {
    auto lights = std::make_shared<DiscoLights>(0.15);
    // 528 = 16.5 * 32 and 496 = 15.5 * 32, which is the centre of Boudri's cell at (16, 15).
    lights->setX(528);
    lights->setY(496);
    return lights;
}

}  // namespace ysmar::world::quest

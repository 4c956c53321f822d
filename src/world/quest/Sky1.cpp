/*
 * A sky quest area of clouds around the main path, with a sandman who guards it, two lost fairies
 * and ambush clouds. generate draws the path and marks its cells in the upper layer so the cloud
 * and object passes leave them alone, then strips the marks. Touching a misc object goes through
 * handleMisc into chains of talk and choice windows joined by afterClose. Each chain ends in a
 * fight, a gift, an exit or Main::unpause, undoing the pause taken on contact. state holds bit 1
 * after the first entry, 2 once the sandman is dealt with, 0x04/0x08 for the fairy being helped,
 * and 0x10 after the reunion.
 */
#include "world/quest/Sky1.h"

#include <cmath>

#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "screens/ConvertedInfo.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Shake.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/ItemPopup.h"
#include "world/AreaRenderer.h"
#include "world/Drift.h"
#include "world/Followers.h"
#include "world/RegionSteps.h"
#include "world/Sky.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/quest/Fairy.h"
#include "world/quest/QuestFight.h"
#include "world/quest/QuestRoads.h"
#include "world/quest/Tomb1.h"

namespace ysmar::world::quest {

using cutscenes::Scene1;
using ui::DialogBox;

// Lines by index: 0-3 are the first meeting with the sandman (his greeting, the player's fight and
// question lines, his answer), 4-6 the meeting after the fairies are reunited, 7 and 8 the
// fairies' pleas, and 9 and 10 their reunion.
const std::array<std::string, 11> Sky1::dialog = {
    "I'm impressed you made it this far, detestable one! But this is where you meet your doom, as all ysmars "
    "should.",
    "Whatever your reasons, you've made trouble and must be subdued!",
    "Wait! At least tell me why you hate ysmars so much.",
    "It's deplorable that you even have to ask. You're obviously like all the rest, so busy with your social "
    "posturing and status games that you don't have a moment to listen to your followers. Despicable! That's why "
    "we cast aside all belief in gods and took this portion of sky for ourselves!",
    "Welcome, strange ysmar. I can barely believe that you turned from your path of destruction and conquest to "
    "help the smallest and weakest of my companions. If it were someone like you, I think we could follow a ysmar "
    "again, though we have long turned from them and driven them out of this portion of the sky.",
    "I help those in need, but I cannot overlook the trouble you've caused!",
    "If you will stop causing trouble for ysmars, I will accept your allegiance.",
    "I've been lost in the clouds for so long, trying to find Lia. Please help me!",
    "I've been searching for ages, but I still can't find Pia in these clouds! Will you help me?",
    "Pia! I thought I'd never see you again!",
    "Lia! I finally found you! Thanks so much for helping us, $name. It's not much, but please accept this gift "
    "as our thanks!",
};

const std::string Sky1::arrival =
    "\x05"
    "Disembodied Voice:\x01\nYsmars are not welcome here!\nDepart or meet your doom!";

Sky1::Sky1() : Quest(EMPTY) {
    initTiles();
}

void Sky1::initTiles() {
    // WALL at -1 means not yet set. Both ids come from the catalogue's autotile start, so nothing
    // is set while that start is negative, and a later call (the constructor, then generate) tries
    // again.
    if (WALL == -1 && Tile::AUTOTILE_ST >= 0) {
        WALL = Tile::AUTOTILE_ST + 22;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
}

// An upper-layer tile used here as the mark of main path cells between addPath and removePath.
int Sky1::pathMarker() {
    return Tile::BRIDGE + 1;
}

void Sky1::generate() {
    initTiles();
    // The path tile is 0, the lower tile that addPath then looks for.
    createPaths(WALL, 0, EMPTY, 1);
    addPath();
    drawFloor(Tile::at(EMPTY), {6, 2}, WALL);
    createWalls(WALL, WALL_TILE, EMPTY, 0.0, 0.0, -1.0);
    // drawFloor's floor test goes through isFloor, so the two cloud passes below never land on a
    // marked path cell.
    auto test = [this](int x, int y, const Tile& tile, bool noEvent) { return isFloor(x, y, tile, noEvent); };
    drawFloor(Tile::at(WALL), {8, 2}, Tile::AUTOTILE_ST + 4, 0.038, 0, -1, test);
    drawFloor(Tile::at(WALL), {8, 1}, WATER, 0.038, 0, -1, test);
    drawObjects({8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0.5, 0, 0, 0.5, 0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.5},
                Tile::UPPER_ST);
    drawObjects({8, 0.5, 0.5, 0, 0, 0, 0, 0.5}, Tile::UPPER_ST + 52);
    drawObjects({8, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0.25}, Tile::UPPER_ST + 73);
    // Unmarks every cell that holds both WALL and the marker, before the last floor pass.
    removePath(*this, WALL);
    drawFloor(Tile::at(WALL), {8, 2, 2, 1, 2}, Tile::AUTOTILE_ST);
    Sky::fixFloors(*this, WALL);
}

void Sky1::placeRoad(int x, int y, int tile) {
    if (Tile::unpackLower(getTile(x, y)) == 0) {
        return;  // later cloud never covers a path
    }
    placeTile(x, y, Tile::at(tile));
}

void Sky1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Sky1::isPath(std::int32_t cell) const {
    return Tile::unpackUpper(cell, false) == pathMarker() || Tile::unpackLower(cell) == 0;
}

void Sky1::addPath() {
    const Tile& marker = Tile::at(pathMarker());
    for (int y = 0; y < height * 16; ++y) {
        for (int x = 0; x < width * 16; ++x) {
            const std::int32_t cell = getTile(x, y);
            if (Tile::unpackLower(cell) != 0) {
                continue;
            }
            // setTile replaces the whole cell, so the event byte is read first and written back
            // after the cell becomes marked wall.
            const int event = Tile::unpackEvent(cell);
            setTile(x, y, Tile::at(WALL));
            placeTile(x, y, marker);
            if (event != 0) {
                setEventByte(x, y, event);
            }
        }
    }
}

void Sky1::removePath(Area& area, int tile, bool invert) {
    const Tile& marker = Tile::at(pathMarker());
    const Tile& t = Tile::at(tile);
    for (int y = 0; y < area.getTileHeight(); ++y) {
        for (int x = 0; x < area.getTileWidth(); ++x) {
            const std::int32_t cell = area.getTile(x, y);
            // With invert, the cells that do not hold tile are unmarked instead.
            const bool m = t.is(cell) != invert;
            if (!m || !marker.is(cell)) {
                continue;
            }
            const int lower = Tile::unpackLower(cell);
            const int layer2 = Tile::unpackUpper(cell, true);
            const int event = Tile::unpackEvent(cell);
            // The cell is rebuilt from its lower tile and its second-layer upper tile, which drops
            // the marker. The event byte, 0 for none, is one above the id placeEvent takes.
            area.setTile(x, y, Tile::at(lower));
            if (layer2 > 0) {
                area.placeTile(x, y, Tile::at(layer2));
            }
            if (event != 0) {
                area.placeEvent(x, y, event - 1);
            }
        }
    }
}

bool Sky1::isFloor(int x, int y, const Tile& tile, bool noEvent) {
    if (Tile::at(pathMarker()).is(getTile(x, y))) {
        return false;
    }
    return _isFloor(x, y, tile, noEvent);
}

void Sky1::addCircle(int x, int y, int side) {
    // Side 1 is the room whose corridor leaves west: it gets the sandman, with item 6 two cells
    // west of him. Side 2 (north) gets Lia, side 3 (south) Pia, and side 0 nothing.
    if (side == 1) {
        placeMisc(x, y, SANDMAN);
        placeItem(x - 2, y, 6);
    } else if (side == 2) {
        placeMisc(x, y, LIA);
    } else if (side == 3) {
        placeMisc(x, y, PIA);
    }
}

int Sky1::placeEvents(std::vector<int>& free, std::vector<int>& taken, int count) {
    // One ambush cloud for every four enemies of the content; with none, the candidate list is
    // left untouched.
    const int n = events ? events->nEnemies >> 2 : 0;
    if (n < 1) {
        return count;
    }
    const Tile& marker = Tile::at(pathMarker());
    for (int i = 0; i < n; ++i) {
        // Draws cells until one lies on the marked path. Cells off the path go to taken; a path
        // cell that gets a cloud goes to neither list.
        for (;;) {
            if (count <= 0) {
                return 0;
            }
            // min keeps k below count even if next() returns 1.
            const int k = std::min(count - 1, static_cast<int>(std::floor(platform::Random::next() * count)));
            const int x = free[std::size_t(2 * k)];
            const int y = free[std::size_t(2 * k + 1)];
            // Removal by swap: the last pair moves into slot k. With count 3 and k 0, the third
            // pair becomes the first and the list shrinks by one pair.
            if (k == count - 1) {
                free.resize(free.size() - 2);
            } else {
                free[std::size_t(2 * k)] = free[free.size() - 2];
                free[std::size_t(2 * k + 1)] = free[free.size() - 1];
                free.resize(free.size() - 2);
            }
            --count;
            if (marker.is(getTile(x, y))) {
                placeMisc(x, y, AMBUSH_CLOUD);
                break;
            }
            taken.push_back(x);
            taken.push_back(y);
        }
    }
    // The number of candidates left in free for later placements, or 0 once every one is used up.
    return count;
}

void Sky1::removeSandman(int x, int y) {
    if (miscAt(x, y) == SANDMAN) {
        // Clearing the event byte takes the sandman off the cell.
        setEventByte(x, y, 0);
    }
}

bool Sky1::miscBlocking(int m) const {
    return m == AMBUSH_CLOUD ? false : Quest::miscBlocking(m);
}

void Sky1::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // F is the first display id after the books and items; the note uses F + 9 and the fairies F +
    // 10 + m. Each entry is three numbers: x and y in pixels of a 32-pixel cell, lifted a little
    // above the cell, then the id.
    const int F = Main::ITEM_ST + static_cast<int>(Book::list.size() + Item::list.size());
    if (m == SANDMAN) {
        RegionSteps::drawFigure(SANDMAN_SPECIES, list, x, y);
    } else if (m == NOTE) {
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.25) * 32 + 0.5, static_cast<double>(F + 9)});
    } else if (m == PIA || m == LIA) {
        list.insert(list.end(), {x * 32 + 0.5, (y - 0.375) * 32 + 0.5, static_cast<double>(F + 10 + m)});
    }
}

std::shared_ptr<platform::DisplayObject> Sky1::getOverlay(AreaRenderer& /*view*/) {
    return Sky::skyOverlay();
}

std::shared_ptr<platform::DisplayObject> Sky1::getBackground(AreaRenderer& view) {
    // A new drift is made on each background fetch, and none when the view has no tiles.
    drift = view.tiles ? Drift::create(view.tiles) : nullptr;
    return Sky::skyBackdrop();
}

void Sky1::update() {
    // Once the partner quest is complete, bit 2 is set and the first sandman found, row by row
    // from the top, becomes the note.
    if (!partnerComplete(PARTNER_POINT)) {
        return;
    }
    state |= 2;
    for (int y = 0; y < height * 16; ++y) {
        for (int x = 0; x < width * 16; ++x) {
            if (miscAt(x, y) == SANDMAN) {
                placeMisc(x, y, NOTE);
                return;
            }
        }
    }
}

Sky1::Handler Sky1::afterClose(std::function<void()> then) {
    return Scene1::afterSlideOut(std::move(then));
}

void Sky1::enter(const std::shared_ptr<Followers>& followers) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    // Only the first entry shows the arrival warning and the Continue/Depart choice; choosing
    // Depart leaves the area again.
    if (state == 0) {
        state = 1;
        auto stayleave = afterClose([] {
            Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
                std::vector<std::string>{"Continue", "Depart"}, std::vector<int>{36, 38},
                [](int choice) {
                    if (choice == 1) {
                        Main::playSFX("travel");
                        if (Main::instance) {
                            Main::instance->leaveArea();
                        }
                    }
                },
                std::nullopt, 1));
        });
        Main::openMenuLater(ui::Window::create<DialogBox>(arrival, stayleave, true, 0, 30, 3));
    }
    fairy = nullptr;
    // A fairy that has been helped but not yet reunited is recreated on each entry, one cell west
    // of the last follower. Bit 0x04 is checked first.
    if ((state & 0x10) == 0 && followers && followers->numChildren() > 0) {
        const auto c = followers->getChildAt(followers->numChildren() - 1);
        const int tx = static_cast<int>(std::floor(c->x() / 32));
        const int ty = static_cast<int>(std::floor(c->y() / 32));
        if ((state & 0x04) != 0) {
            fairy = Fairy::create(followers, tx - 1, ty, 0);
        } else if ((state & 0x08) != 0) {
            fairy = Fairy::create(followers, tx - 1, ty, 1);
        }
    }
}

void Sky1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    switch (m) {
    case AMBUSH_CLOUD:
        // The cloud is cleared first so it fires once; k picks one of enemy groups 10 to 14.
        setEventByte(x, y, 0);
        handleAttack(static_cast<int>(std::floor(platform::Random::next() * 5)), followers, x, y);
        break;
    case SANDMAN:
        Main::pause(nullptr);
        sandmanMenu((state & 0x10) != 0);
        break;
    case PIA:
    case LIA: {
        Main::pause(nullptr);
        // Touching one fairy while the other already follows reunites them; for example, Lia found
        // after Pia was helped (bit 0x04). Otherwise the touched fairy asks for help.
        const int otherBit = m == PIA ? 0x08 : 0x04;
        if ((state & otherBit) != 0) {
            uniteFairies(followers, x, y);
        } else {
            fairyMenu(m == PIA ? 0 : 1, followers, x, y);
        }
        break;
    }
    case NOTE:
        Tomb1::showQuestComplete();
        break;
    default:
        break;
    }
}

void Sky1::fairyMenu(int kind, const std::shared_ptr<Followers>& followers, int x, int y) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    // Only Help (choice 0) removes the fairy from the map (through the view when there is one),
    // records her bit and makes her follow; every choice unpauses.
    auto help = [self, kind, followers, x, y](int choice) {
        if (choice == 0) {
            auto view = followers ? followers->view() : nullptr;
            if (view) {
                view->placeEvent(x, y, -1);
            } else {
                self->placeEvent(x, y, -1);
            }
            self->state |= kind == 0 ? 0x04 : 0x08;
            self->fairy = Fairy::create(followers, x, y, kind);
        }
        Main::unpause(nullptr);
    };
    auto menu = afterClose([help] {
        Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
            std::vector<std::string>{"Help", "Leave"}, std::vector<int>{Main::SKILL_ST + 51, 38}, help,
            std::nullopt, 1));
    });
    Main::openMenuLater(Scene1::talk(kind == 0 ? PIA_SPEAKER : LIA_SPEAKER, dialog[kind == 0 ? 7 : 8], menu));
}

void Sky1::uniteFairies(const std::shared_ptr<Followers>& followers, int x, int y) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    // After both reunion lines, the fairy on the map is removed and bit 0x10 is set. The following
    // fairy leaves the display, and one GIFT item is added, growing the item list when it is too
    // short for that index.
    auto done = afterClose([self, followers, x, y] {
        auto view = followers ? followers->view() : nullptr;
        if (view) {
            view->placeEvent(x, y, -1);
        } else {
            self->placeEvent(x, y, -1);
        }
        self->state |= 0x10;
        if (self->fairy) {
            if (auto p = self->fairy->parent()) {
                p->removeChild(self->fairy);
            }
            self->fairy = nullptr;
        }
        Main::unpause(nullptr);
        auto& items = Main::item_list;
        if (items.size() <= GIFT) {
            items.resize(GIFT + 1, 0);
        }
        items[GIFT] += 1;
        if (Main::instance && Main::instance->inner) {
            Main::instance->inner->addChild(ui::ItemPopup::createItem(GIFT, 1, true));
        }
    });
    Main::openMenuLater(Scene1::talk(LIA_SPEAKER, dialog[9], Scene1::nextTalk(PIA_SPEAKER, dialog[10], done)));
}

void Sky1::sandmanMenu(bool reunited) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    auto menu = afterClose([self, reunited] {
        std::vector<std::string> labels;
        std::vector<int> icons;
        // The reunited menu has no Leave; its choices go to choice3_handle, and the first
        // meeting's three go to choice1_handle.
        if (reunited) {
            labels = {"Fight", "Accept Allegiance"};
            icons = {36, Main::SKILL_ST + 36};
        } else {
            labels = {"Fight", "Question", "Leave"};
            icons = {36, -1, 38};
        }
        Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
            labels, icons,
            [self, reunited](int choice) {
                if (reunited) {
                    self->choice3_handle(choice);
                } else {
                    self->choice1_handle(choice);
                }
            },
            std::nullopt, 1));
    });
    Main::openMenuLater(Scene1::talk(SANDMAN_SPEAKER, dialog[reunited ? 4 : 0], menu));
}

void Sky1::choice1_handle(int choice) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    const int p = Scene1::playerSpeaker();
    // Fight goes to the boss after the player's line. Question plays the exchange and offers Fight
    // or Leave again. Leave, or any other index, unpauses.
    if (choice == 0) {
        Main::openMenuLater(Scene1::talk(p, dialog[1], afterClose([self] { self->cloudhaven_boss(); })));
    } else if (choice == 1) {
        auto menu = afterClose([self] {
            Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
                std::vector<std::string>{"Fight", "Leave"}, std::vector<int>{36, 38},
                [self](int c) { self->choice2_handle(c); }, std::nullopt, 1));
        });
        Main::openMenuLater(Scene1::talk(p, dialog[2], Scene1::nextTalk(SANDMAN_SPEAKER, dialog[3], menu)));
    } else {
        Main::unpause(nullptr);
    }
}

void Sky1::choice2_handle(int choice) {
    if (choice == 0) {
        cloudhaven_boss();
    } else {
        Main::unpause(nullptr);
    }
}

void Sky1::choice3_handle(int choice) {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    const int p = Scene1::playerSpeaker();
    // 0 fights, 1 accepts allegiance, and any other index unpauses.
    if (choice == 0) {
        Main::openMenuLater(Scene1::talk(p, dialog[5], afterClose([self] { self->cloudhaven_boss(); })));
    } else if (choice == 1) {
        Main::openMenuLater(Scene1::talk(p, dialog[6], afterClose([self] { self->accept_alliance(); })));
    } else {
        Main::unpause(nullptr);
    }
}

// The walking party is taken to be the first child of the area view's object. Null when no area is
// shown or that child is not Followers.
std::shared_ptr<Followers> Sky1::currentWalker() {
    if (!Main::isArea()) {
        return nullptr;
    }
    auto view = Main::getArea();
    if (!view || !view->object || view->object->numChildren() == 0) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Followers>(view->object->getChildAt(0));
}

void Sky1::removeSandmanAround(const std::shared_ptr<Followers>& followers) {
    int tx = 0, ty = 0;
    if (followers) {
        followers->leaderCell(tx, ty);
    }
    removeSandman(tx - 1, ty);
    removeSandman(tx + 1, ty);
    removeSandman(tx, ty - 1);
    removeSandman(tx, ty + 1);
}

void Sky1::handleAttack(int k, const std::shared_ptr<Followers>& followers, int /*x*/, int /*y*/) {
    // The drift stops on every ambush, and the fight starts only when the screen shake ends;
    // without a view it starts at once.
    if (drift) {
        drift->end();
    }
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    auto fight = [self, k, followers] {
        Main::unpause(nullptr);
        // After the fight the area is entered again at the leader's cell, or at the start cell
        // without followers.
        auto next = [self, followers] {
            int tx = self->startX(), ty = self->startY();
            if (followers) {
                followers->leaderCell(tx, ty);
            }
            Main::instance->enterArea(self, tx, ty);
        };
        // The ambush text shows only when the battle actually started.
        if (QuestFight::start(self, QuestFight::group(*self, 10 + k), 0, false, "surprise", next)) {
            const auto& texts = Area::ambush;
            const auto pick = std::min(texts.size() - 1,
                                       static_cast<std::size_t>(std::floor(platform::Random::next() * texts.size())));
            Main::openMenuLater(ui::Window::create<DialogBox>(texts[pick], nullptr, true, 0, 30, 1));
        }
    };
    Main::pause(nullptr);
    auto view = followers ? followers->view() : nullptr;
    if (!view || !view->tiles) {
        platform::trace("cloudhaven: an ambush without the area view");
        fight();
        return;
    }
    Shake::start(view->tiles, 20, 10, fight);
    Main::playSFX("air");
}

void Sky1::cloudhaven_boss() {
    auto followers = currentWalker();
    auto group = QuestFight::group(*this, 15);
    // Each failure path unpauses, because handleMisc paused on contact.
    if (!followers || !group) {
        platform::trace("cloudhaven: the boss fight needs the area view and group 15");
        Main::unpause(nullptr);
        return;
    }
    if (!PartyCheck::check("cloudhaven_boss")) {
        Main::unpause(nullptr);
        return;
    }
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    // Bit 2 and the sandman's removal come before the battle starts.
    state |= 2;
    removeSandmanAround(followers);
    auto next = [self, followers] {
        // exit skips its own autosave, so the single save comes after becomeDistinguished.
        self->exit(followers, false);
        Tomb1::becomeDistinguished();
        Main::autosave();
    };
    QuestFight::start(self, group, 5, true, "cloudhaven_boss", next);
}

void Sky1::accept_alliance() {
    auto self = std::static_pointer_cast<Sky1>(shared_from_this());
    auto finish = [self] {
        // The walker is looked up when finish runs, which is after the converted-info window when
        // one is shown.
        auto followers = currentWalker();
        self->state |= 2;
        self->removeSandmanAround(followers);
        self->exit(followers, false);
        Tomb1::becomeDistinguished();
        Main::autosave();
    };
    auto group = QuestFight::group(*this, 15);
    Main::FollowerList newOnes;
    // The sixth member of group 15 is the one who joins. With no such member, or no running game,
    // nobody joins and finish runs at once.
    if (group && group->team.size() > 5 && group->team[5] && Main::instance) {
        Main::instance->convertFollower(*group->team[5], newOnes);
    } else {
        platform::trace("cloudhaven: the boss group has no sixth member to join");
    }
    if (!newOnes.empty()) {
        Main::openMenuLater(ui::Window::create<ui::ConvertedInfo>(newOnes, finish));
    } else {
        finish();
    }
}

}  // namespace ysmar::world::quest

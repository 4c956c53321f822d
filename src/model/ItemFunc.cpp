/*
 * Builds the effect of each item id, along with the story, map and tool actions that some items
 * trigger. Effects on one follower are wrapped by onFollower and simple. Each of these refuses a
 * missing follower and returns false without a sound when its refuse test holds. An effect that
 * answers true means the item is used up. All reach into the rest of the game goes through
 * links(), a set of function hooks built once from defaultLinks. Hooks such as progress,
 * currentArea and leaveArea are tested before each call, so an empty member just skips that step.
 * Tools never report being used up: tool() opens a placement menu, and the bump handler from
 * placeFunc changes the map cell and the stock itself.
 */
#include "model/ItemFunc.h"

#include <cmath>

#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/Shake.h"
#include "skill/SkillFunc.h"
#include "ui/PlaceItem.h"
#include "ui/Window.h"
#include "world/AreaSite.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace ysmar {

namespace {

using FollowerPtr = std::shared_ptr<Follower>;

// Exact equality; as a refuse test it blocks a healing item only when hp equals max_hp.
bool fullHP(const Follower& f) { return f.hp == f.max_hp; }
bool fullMP(const Follower& f) { return f.mp == f.max_mp; }

// The stage of the story: the low four bits of the progress value.
int storyStage() { return ItemFunc::links().progress ? ItemFunc::links().progress() & 15 : 0; }

// Lets callers pass a dialog hook's result straight through; a null box opens nothing.
void open(const std::shared_ptr<ui::DialogBox>& box) {
    if (box) {
        Main::openMenuLater(box);
    }
}

// An effect on the chosen follower; without one nothing happens.
Item::UseFunc onFollower(std::function<bool(Follower&)> effect) {
    // The item id only feeds the trace message; a null follower counts as not used, so the stock
    // is untouched.
    return [effect = std::move(effect)](const FollowerPtr& f, int id) {
        if (!f) {
            platform::trace("item " + std::to_string(id) + " used without a follower");
            return false;
        }
        return effect(*f);
    };
}

// Does `effect` and plays `sound`, unless `refuse` holds.
Item::UseFunc simple(std::function<bool(const Follower&)> refuse, std::function<void(Follower&)> effect,
                     std::string sound) {
    // The refuse test is optional, and an empty one never refuses. The sound plays only after the
    // effect has run, and a refused item returns false silently.
    return onFollower([refuse = std::move(refuse), effect = std::move(effect), sound = std::move(sound)](Follower& f) {
        if (refuse && refuse(f)) {
            return false;
        }
        effect(f);
        Main::playSFX(sound);
        return true;
    });
}

}  // namespace

// The god's remark after the second letter, chained onto that letter's dialog through nextTalk.
const char* const ItemFunc::OFFICE_REMARK =
    "One day, the O.O.A. will be MY office... and everyone will know I've done it all on my own power!";
// The god's refusal when a forbidden-magic item is used before story stage 9.
const char* const ItemFunc::FORBIDDEN_REMARK =
    "It wouldn't be wise to use an object of forbidden magic... however, the very fact that Nimiah has an "
    "object of forbidden magic in her domain is proof enough of her guilt!";

// Shown by storyLetter at story stage 1; the $name placeholder is passed on unchanged.
std::string ItemFunc::firstLetter() {
    return "Dear $name,\n"
           "As you know, gods are ranked based on their magical power as well as the number of followers they "
           "have. You have recently shown outstanding ability for a \"Lesser Ysmar\", and are now being "
           "considered as a candidate for promotion to \"Distinguished Ysmar.\" To become a Distinguished Ysmar "
           "you must perform a great act which demonstrates your ysmaric abilities. We look forward to seeing if "
           "you are able to become distinguished!\n"
           "Ethereally, the O.O.A.\n"
           "(Office of the Overgod of Aberos)";
}

// Shown at story stage 2, followed by OFFICE_REMARK once the box closes.
std::string ItemFunc::secondLetter() {
    return "Dear $name,\n"
           "Congratulations! You have demonstrated your ysmaric abilities admirably, and we are happy to promote "
           "you to the position of \"Distinguished Ysmar.\" You are now authorised to access mainland Aberos and "
           "seek followers there.\n"
           "Ethereally, the O.O.A.";
}

// Text shown when a tool is used outside any area; every other id gives an empty string.
const char* ItemFunc::toolMessage(int id) {
    switch (id) {
        case PLANKS:
            return "You can only place planks in locations.";
        case TORCHES:
            return "You can only place torches in locations.";
        case EMPTY_BUCKET:
            return "You can only fill buckets in locations.";
        case FULL_BUCKET:
            return "You can only use full buckets in locations.";
        default:
            return "";
    }
}

// Slots are indexed by item id, and any slot not assigned below stays an empty function, which
// Item::use reports and treats as not used. Items built with an empty refuse test are used up
// whenever a follower is given.
std::vector<Item::UseFunc> ItemFunc::table() {
    std::vector<Item::UseFunc> t(COUNT);
    t[0] = simple(fullHP, [](Follower& f) { f.heal(3); }, "eat");
    t[1] = simple(fullMP, [](Follower& f) { f.recharge(2); }, "eat");
    t[2] = simple({}, [](Follower& f) { f.reset(false); }, "eat");
    t[3] = simple({}, [](Follower& f) { f.hidden = 0; }, "holy");
    t[4] = simple({},
                  [](Follower& f) {
                      skill::SkillFunc::lower_skl(1.8, f.def, f);
                      skill::SkillFunc::lower_def(1.8, f.def, f);
                  },
                  "ghost");
    // Team-wide: ignores the chosen follower and is used up only when at least one follower was
    // healed.
    t[5] = [](const FollowerPtr&, int) { return healTeam(false); };
    t[6] = [](const FollowerPtr&, int) { return rope(); };
    t[7] = simple(fullHP, [](Follower& f) { f.heal(f.max_hp * 0.5); }, "eat");
    // Refused when there is no player, or when both the ysmar and follower MP pools are full; one
    // pool below its maximum is enough.
    t[8] = [](const FollowerPtr&, int) {
        const auto& god = Main::player;
        if (!god || (god->mp_ysmar == god->max_ysmar && god->mp_follower == god->max_follower)) {
            return false;
        }
        god->rechargeMP(4);
        Main::playSFX("charge");
        return true;
    };
    // Half of max_mp rounded to nearest: max_mp 5 gives floor(2.5 + 0.5) = 3, and max_mp 4 gives
    // 2.
    t[9] = simple(fullMP, [](Follower& f) { f.recharge(static_cast<int>(std::floor(f.max_mp * 0.5 + 0.5))); },
                  "eat");
    // Refused only when hp and mp are both full. It heals a random fraction of max_hp, and
    // restores a rounded random share of mp only for a follower with max_mp above 0.
    t[10] = simple([](const Follower& f) { return fullHP(f) && fullMP(f); },
                   [](Follower& f) {
                       f.heal(Main::uniform() * f.max_hp);
                       if (f.max_mp > 0) {
                           f.recharge(static_cast<int>(std::floor(Main::uniform() * f.max_mp + 0.5)));
                       }
                   },
                   "eat");
    t[11] = simple({},
                   [](Follower& f) {
                       // reset(true) runs before the half heal. The player's team is then passed
                       // to setActive when that hook is set.
                       f.reset(true);
                       f.heal(f.max_hp * 0.5);
                       if (links().setActive) {
                           links().setActive(Main::player_team);
                       }
                   },
                   "holy");
    t[12] = simple([](const Follower& f) { return fullHP(f) && fullMP(f); }, [](Follower& f) { f.fullHeal(); },
                   "eat");
    t[13] = [](const FollowerPtr&, int) { return healTeam(true); };
    t[14] = simple({},
                   [](Follower& f) {
                       // Raises current and maximum hp together, so the missing hp stays the same.
                       // Each permanent addition is stored at 20 per point: +3 hp adds 60 to
                       // add_hp, and +2 mp, def or skl adds 40.
                       f.set_hp(f.hp + 3);
                       f.set_max_hp(f.max_hp + 3);
                       f.add_hp += 60;
                   },
                   "summon");
    t[15] = simple({},
                   [](Follower& f) {
                       f.mp += 2;
                       f.max_mp += 2;
                       f.add_mp += 40;
                   },
                   "summon");
    t[16] = simple({},
                   [](Follower& f) {
                       f.set_def(f.def + 2);
                       f.add_def += 40;
                   },
                   "summon");
    t[17] = simple({},
                   [](Follower& f) {
                       f.set_skl(f.skl + 2);
                       f.add_skl += 40;
                   },
                   "summon");
    // Needs a follower; levelLetter always reports the item as used.
    t[18] = onFollower([](Follower& f) { return levelLetter(f); });
    t[19] = [](const FollowerPtr&, int) { return storyLetter(); };
    t[21] = [](const FollowerPtr&, int) { return forbiddenMagic(5, 44); };
    t[22] = [](const FollowerPtr&, int) { return forbiddenMagic(6, 45); };
    // The four tools share one effect, keyed by the id it is called with.
    for (int id : {PLANKS, TORCHES, EMPTY_BUCKET, FULL_BUCKET}) {
        t[static_cast<std::size_t>(id)] = [](const FollowerPtr&, int item) { return tool(item); };
    }
    return t;
}

// Followers with hp 0 or less, or at full hp, are skipped. full heals by max_hp, otherwise by 3.
// The sound plays once, however many followers were healed.
bool ItemFunc::healTeam(bool full) {
    bool healed = false;
    for (const auto& f : Main::player_team) {
        if (f && f->hp > 0 && !fullHP(*f)) {
            f->heal(full ? f->max_hp : 3);
            healed = true;
        }
    }
    if (healed) {
        Main::playSFX("eat");
    }
    return healed;
}

// Needs a current area that allows ropes; otherwise a notice is shown and the rope is kept.
bool ItemFunc::rope() {
    auto site = links().currentArea ? links().currentArea() : nullptr;
    if (!site || !site->canUseRope()) {
        notice("Can't use ropes here!");
        return false;
    }
    // The party's pixel position becomes a tile cell by flooring position / TILE_SIZE on each
    // axis, so a point just short of a tile edge stays in the earlier cell.
    const platform::Point at = site->partyPosition();
    site->setRope(static_cast<int>(std::floor(at.x / Main::TILE_SIZE)),
                  static_cast<int>(std::floor(at.y / Main::TILE_SIZE)));
    Main::playSFX("travel");
    // The area is left with false for the autosave parameter of the default hook.
    if (links().leaveArea) {
        links().leaveArea(false);
    }
    return true;
}

// Grants the experience span of the current level. b is the total at which the next level begins,
// and c is where the current one began (0 at level 0). For example, with 100 and 60 the follower
// gains 40, which is exactly a level from the start of its level. reset(true) runs first. The
// notice shows level + 1 because levels are counted from 0, and the follower view opens only for a
// follower that is not hidden.
bool ItemFunc::levelLetter(Follower& f) {
    f.reset(true);
    const FollowerType& species = *f.type;
    const int b = species.experienceToNextLevel(f.level, f.owner.get());
    const int c = f.level == 0 ? 0 : species.experienceToNextLevel(f.level - 1, f.owner.get());
    if (f.gainExp(b - c, false)) {
        if (!f.isHidden() && links().viewFollower) {
            links().viewFollower(f.type->id, static_cast<int>(f.skills.size()));
        }
        notice(f.name + " reached LVL " + std::to_string(f.level + 1) + "!");
    }
    Main::playSFX("holy");
    return true;
}

// Stage 1 opens the first letter and stage 2 the second, each after addProgress. Any other stage
// opens nothing, yet the item still returns true.
bool ItemFunc::storyLetter() {
    const int stage = storyStage();
    if (stage == 1) {
        if (links().addProgress) {
            links().addProgress(2);
        }
        open(links().createDialog(firstLetter(), nullptr));
    } else if (stage == 2) {
        if (links().addProgress) {
            links().addProgress(3);
        }
        open(links().createDialog(secondLetter(), links().nextTalk(speaker(), OFFICE_REMARK, nullptr)));
    }
    return true;
}

// Before stage 9 the god refuses and the item is kept. Otherwise progress flag `flag` is set to 1,
// map point `point` is shown if that index exists, and the inner view shakes.
bool ItemFunc::forbiddenMagic(int flag, int point) {
    if (storyStage() < 9) {
        open(links().talk(speaker(), FORBIDDEN_REMARK, nullptr));
        return false;
    }
    if (links().setProgressFlag) {
        links().setProgressFlag(flag, 1);
    }
    if (links().showMapPoint) {
        links().showMapPoint(point);
    }
    if (Main::instance && Main::instance->inner) {
        Shake::start(Main::instance->inner, 20, 10);
    }
    Main::playSFX("earthquake");
    return true;
}

// Outside an area the tool's message is shown. Inside one, the placement menu opens only while no
// bump handler is set. The result is false either way, because the stock is taken only by
// placeFunc's handler on a successful placement.
bool ItemFunc::tool(int id) {
    auto site = links().currentArea ? links().currentArea() : nullptr;
    if (!site) {
        open(links().createDialog(toolMessage(id), nullptr));
    } else if (!world::Followers::onBump) {
        open(ui::PlaceItem::createItem(id, placeFunc(id)));
    }
    return false;
}

// The handler checks again, when it runs, that the cell exists and that the stock still holds at
// least one of this tool; otherwise it only traces.
world::Followers::BumpHandler ItemFunc::placeFunc(int id) {
    return [id](const std::shared_ptr<world::Followers>& walker, int x, int y, int c) {
        auto site = links().walkerArea ? links().walkerArea(walker) : nullptr;
        std::int32_t* cell = site ? site->cell(x, y) : nullptr;
        if (!cell) {
            platform::trace("tool " + std::to_string(id) + " placed off the area");
            return;
        }
        auto& stock = Main::item_list;
        if (id < 0 || static_cast<std::size_t>(id) >= stock.size() || stock[static_cast<std::size_t>(id)] <= 0) {
            platform::trace("tool " + std::to_string(id) + " placed with none in stock");
            return;
        }
        auto tile = [](int index) -> const world::Tile* {
            const auto& list = world::Tile::list;
            return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].get()
                                                                                : nullptr;
        };
        // c packs the cell layers: the lower tile (unpackLower), layer 1 in bits 8 to 15 and layer
        // 2 in bits 16 to 23, where 0 means empty. For c = 0x00020005, layer 1 is empty and layer
        // 2 is not. Wet means a lower tile whose placement is 3 or 4.
        const world::Tile* lower = tile(world::Tile::unpackLower(c));
        const bool wet = lower && (lower->placement == 3 || lower->placement == 4);
        const bool layer1Empty = ((static_cast<std::uint32_t>(c) >> 8) & 0xFF) == 0;
        const bool layer2Empty = ((static_cast<std::uint32_t>(c) >> 16) & 0xFF) == 0;
        switch (id) {
            case PLANKS:
                // Planks need a wet lower tile and an empty layer 1; the bridge is then packed
                // over c and the chunks are redrawn.
                if (const world::Tile* bridge = tile(world::Tile::BRIDGE); bridge && wet && layer1Empty) {
                    Main::playSFX("drop");
                    *cell = bridge->pack(c);
                    site->refreshChunks();
                    Main::addToInventory(stock, static_cast<std::size_t>(id), -1);
                }
                break;
            case TORCHES:
                // Torches need only an empty layer 2.
                if (const world::Tile* torch = tile(world::Tile::TORCH); torch && layer2Empty) {
                    Main::playSFX("drop");
                    *cell = torch->pack(c);
                    site->refreshChunks();
                    Main::addToInventory(stock, static_cast<std::size_t>(id), -1);
                }
                break;
            case EMPTY_BUCKET:
                // Filling changes no cell. It takes one from this id's stock and adds to the entry
                // at id + 1, but never on a lower tile of AUTOTILE_ANIM_ST + 3.
                if (lower && lower->id != world::Tile::AUTOTILE_ANIM_ST + 3 && wet && layer1Empty) {
                    Main::playSFX("water");
                    Main::addToInventory(stock, static_cast<std::size_t>(id), -1);
                    Main::addToInventory(stock, static_cast<std::size_t>(id + 1));
                    open(links().createDialog("You filled the bucket with water.", nullptr));
                }
                break;
            case FULL_BUCKET: {
                // Only a cell whose tile unpacks to POOL_TILE is drained. It becomes DRAINED_TILE
                // with event 0 packed in, and the stock moves back to the entry at id - 1.
                const world::Tile* pool = tile(POOL_TILE);
                const world::Tile* drained = tile(DRAINED_TILE);
                if (pool && drained && pool->unpack(c) == pool->id) {
                    Main::playSFX("water");
                    *cell = world::Tile::packEvent(drained->pack(c), 0);
                    site->refreshChunks();
                    Main::addToInventory(stock, static_cast<std::size_t>(id), -1);
                    Main::addToInventory(stock, static_cast<std::size_t>(id - 1));
                }
                break;
            }
            default:
                break;
        }
    };
}

// Added straight to the inner view rather than through openMenuLater; without an instance the box
// is created and dropped.
void ItemFunc::notice(const std::string& text) {
    auto box = ui::Window::create<ui::DialogBox>(text, nullptr, true, 0, 30, 1, 1);
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(box);
    }
}

// Portrait id for the god's remarks; 0 when there is no player.
int ItemFunc::speaker() { return Main::player ? Main::player->getIcon() : 0; }

// Wires each hook to the game's own systems; showMapPoint ignores indexes outside MapPoint::list.
ItemFunc::Links ItemFunc::defaultLinks() {
    Links l;
    l.currentArea = [] { return world::AreaSite::of(Main::getArea()); };
    l.walkerArea = [](const std::shared_ptr<world::Followers>& walker) {
        return world::AreaSite::of(walker ? walker->view() : nullptr);
    };
    l.leaveArea = [](bool autosave) {
        if (Main::instance) {
            Main::instance->leaveArea(autosave);
        }
    };
    l.setActive = [](const std::vector<std::shared_ptr<Follower>>& team) { Main::setActive(team); };
    l.viewFollower = Main::_viewFollower;
    l.progress = [] { return map::MapPoint::getProgress(); };
    l.addProgress = [](int stage) { map::MapPoint::addProgress(stage); };
    l.setProgressFlag = [](int i, int value) { map::MapPoint::setProgressFlag(i, value); };
    l.showMapPoint = [](int point) {
        const auto& list = map::MapPoint::list;
        if (point >= 0 && static_cast<std::size_t>(point) < list.size()) {
            map::MapRenderer::showPoint(list[static_cast<std::size_t>(point)]);
        }
    };
    // The letters and remarks speak through the scenes' dialogue boxes: the letters in a
    // plain box at the bottom, the god's remarks with its portrait and name plate.
    l.createDialog = [](const std::string& text, ui::DialogBox::Handler onClose) {
        return cutscenes::Scene1::createDialog(text, std::move(onClose), 2);
    };
    l.talk = [](int speakerId, const std::string& text, ui::DialogBox::Handler onClose) {
        return cutscenes::Scene1::talk(speakerId, text, std::move(onClose));
    };
    // Gives a close handler that opens the god's remark, looked up through links().talk when the
    // handler runs, and answers true.
    l.nextTalk = [](int speakerId, const std::string& text, ui::DialogBox::Handler onClose) -> ui::DialogBox::Handler {
        return [speakerId, text, onClose](ui::DialogBox&) {
            Main::openMenuLater(links().talk(speakerId, text, onClose));
            return true;
        };
    };
    return l;
}

// Built on first use and kept for the rest of the program. Every function here reads the hooks
// through this call at the moment of use, so a reassigned member takes effect at once.
ItemFunc::Links& ItemFunc::links() {
    static Links l = defaultLinks();
    return l;
}

}  // namespace ysmar

// Resetting the game's statics after a game loaded from the built content: nothing of it stays
// for the next test, which may install tables and points of its own. Every piece of state the
// reset clears is a row of a table: the game puts it in use (or the row does, where the game has
// no cheap path to it), the test sees it in use, resets, and sees it back at what a program that
// never started a game holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "areas/AreaContent.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Quiz.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapPreserve.h"
#include "map/MapRenderer.h"
#include "map/MapShop.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/Audio.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Random.h"
#include "platform/SilentAudio.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "screens/YsmarInfo.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/SaveRecord.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"
#include "support/TempDir.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Fog.h"
#include "world/Followers.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Darkness.h"
#include "world/quest/Disco.h"
#include "world/quest/DiscoLights.h"
#include "world/quest/Field1.h"
#include "world/quest/FollowerDance.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace ysmar::test {
namespace {

namespace q = world::quest;

// One piece of state the reset clears. `use` puts it in use; none where the game played before
// the table runs (playAGame) already did. `isReset` tells whether it holds what a program that
// never started a game holds.
struct Cleared {
    std::string name;
    std::function<void()> use;
    std::function<bool()> isReset;
};

struct Group {
    std::string name;
    std::vector<Cleared> rows;
};

// What the rows made, alive until the test ends: what empties a static is then the reset, not
// the object's going (a weak pointer, the window stack).
using Keep = std::vector<std::shared_ptr<void>>;

template <class T>
bool isEmpty(const T& state) {
    if constexpr (requires { state.expired(); }) {
        return state.expired();
    } else if constexpr (requires { state.empty(); }) {
        return state.empty();
    } else {
        return !state;  // a pointer, a function, an optional
    }
}

// A cache, list or handler the reset empties; `use` fills it (none: the game played did).
template <class T>
Cleared emptied(std::string name, const T& state, std::function<void()> use = nullptr) {
    return {std::move(name), std::move(use), [&state] { return isEmpty(state); }};
}

// A value the row sets itself, and what the reset puts back.
template <class T>
Cleared setTo(std::string name, T& state, T inUse, T unset) {
    return {std::move(name), [&state, inUse] { state = inUse; }, [&state, unset] { return state == unset; }};
}

// A value the game played set, and what the reset puts back.
template <class T>
Cleared backTo(std::string name, const T& state, T unset) {
    return {std::move(name), nullptr, [&state, unset] { return state == unset; }};
}

// The tile ids the regions and quest areas take from the catalogue on their first generation:
// every one that MapLocation::forgetTileIds and Quest::forgetTileIds let go of.
Group tileIds() {
    auto id = [](std::string name, const int& tile) { return backTo(std::move(name), tile, -1); };
    return {"tile ids",
            {
                id("Field::PATH", world::Field::PATH),
                id("Field::WATER", world::Field::WATER),
                id("Cave::WALL", world::Cave::WALL),
                id("Cave::WATER", world::Cave::WATER),
                id("Dungeon::WALL", world::Dungeon::WALL),
                id("Beach::WALL", world::Beach::WALL),
                id("Beach::WATER", world::Beach::WATER),
                id("Woods::PATH", world::Woods::PATH),
                id("Woods::WATER", world::Woods::WATER),
                id("Bog::PATH", world::Bog::PATH),
                id("Bog::WATER", world::Bog::WATER),
                id("Tomb::WALL", world::Tomb::WALL),
                id("Tomb::PATH", world::Tomb::PATH),
                id("Tomb::WATER", world::Tomb::WATER),
                id("Ice::WALL", world::Ice::WALL),
                id("Volcano::WALL", world::Volcano::WALL),
                id("Volcano::WATER", world::Volcano::WATER),
                id("Sky::WALL", world::Sky::WALL),
                id("Sky::WATER", world::Sky::WATER),
                id("Field1::PATH", q::Field1::PATH),
                id("Field1::WATER", q::Field1::WATER),
                id("Cave1::WALL", q::Cave1::WALL),
                id("Cave1::WATER", q::Cave1::WATER),
                id("Woods1::WALL", q::Woods1::WALL),
                id("Woods1::PATH", q::Woods1::PATH),
                id("Woods1::WATER", q::Woods1::WATER),
                id("Bog1::PATH", q::Bog1::PATH),
                id("Bog1::WATER", q::Bog1::WATER),
                id("Tomb1::WALL", q::Tomb1::WALL),
                id("Tomb1::PATH", q::Tomb1::PATH),
                id("Tomb1::WATER", q::Tomb1::WATER),
                id("Sky1::WALL", q::Sky1::WALL),
                id("Sky1::WATER", q::Sky1::WATER),
                id("Tomb2::WALL", q::Tomb2::WALL),
                id("Tomb2::PATH", q::Tomb2::PATH),
                id("Tomb2::WATER", q::Tomb2::WATER),
                id("Cave2::WALL", q::Cave2::WALL),
                id("Cave2::WATER", q::Cave2::WATER),
                id("Volcano1::WALL", q::Volcano1::WALL),
                id("Volcano1::WATER", q::Volcano1::WATER),
                id("Disco::WALL", q::Disco::WALL),
                id("Disco::WATER", q::Disco::WATER),
                id("BlockPuzzle::WALL", q::BlockPuzzle::WALL),
                id("BlockPuzzle::WATER", q::BlockPuzzle::WATER),
            }};
}

// The tables start-up reads and all it builds from them: the map's points, the story, the save's
// map functions, the catalogue's ranges and the core sheet's category starts.
Group tables() {
    return {"tables",
            {
                emptied("Skill::list", skill::Skill::list),
                backTo("Skill::EVADE", skill::Skill::EVADE, 0),
                backTo("Skill::BLOCK", skill::Skill::BLOCK, 0),
                backTo("Skill::REFLECT", skill::Skill::REFLECT, 0),
                backTo("Skill::REGENERATE", skill::Skill::REGENERATE, 0),
                backTo("Skill::NOTHING", skill::Skill::NOTHING, 0),
                emptied("Spell::list", skill::Spell::list),
                backTo("Spell::REINFORCEMENTS", skill::Spell::REINFORCEMENTS, 0),
                emptied("FollowerType::list", FollowerType::list),
                emptied("Equipment::list", Equipment::list),
                emptied("Item::list", Item::list),
                emptied("Book::list", Book::list),
                emptied("Tile::list", world::Tile::list),
                emptied("Tile::empty", world::Tile::empty),
                backTo("Tile::UPPER_ST", world::Tile::UPPER_ST, -1),
                backTo("Tile::AUTOTILE_ST", world::Tile::AUTOTILE_ST, -1),
                backTo("Tile::AUTOTILE_UPPER_ST", world::Tile::AUTOTILE_UPPER_ST, -1),
                backTo("Tile::AUTOTILE_ANIM_ST", world::Tile::AUTOTILE_ANIM_ST, -1),
                backTo("Tile::BRIDGE", world::Tile::BRIDGE, -1),
                backTo("Tile::TORCH", world::Tile::TORCH, -1),
                backTo("Tile::TORCH_OFF", world::Tile::TORCH_OFF, -1),
                emptied("Events::list", world::Events::list),
                emptied("MapPoint::list", map::MapPoint::list),
                backTo("MapPoint::progress", map::MapPoint::progress, 0),
                // The map's functions read a saved location into the map; without a map, none.
                {"SaveRecord::mapHooks", nullptr, [] { return !SaveRecord::mapHooks().readLocation; }},
                backTo("Main::FRAME_X", Main::FRAME_X, 0),
                backTo("Main::FRAME_Y", Main::FRAME_Y, 0),
                backTo("Main::EQUIPMENT_ST", Main::EQUIPMENT_ST, 0),
                backTo("Main::ITEM_ST", Main::ITEM_ST, 0),
                backTo("Main::SKILL_BG", Main::SKILL_BG, 0),
                backTo("Main::SKILL_ST", Main::SKILL_ST, 0),
                backTo("Main::PROJECTILE_ST", Main::PROJECTILE_ST, 0),
                backTo("Main::CUSTOM_FOLLOWER_ST", Main::CUSTOM_FOLLOWER_ST, 0),
                backTo("Main::TILE_ST", Main::TILE_ST, 0),
                backTo("Main::AUTO_TILE_ST", Main::AUTO_TILE_ST, 0),
            }};
}

// The sheet the title's screens are drawn from.
std::shared_ptr<platform::Tilesheet> titleScreens() {
    auto screen = std::make_shared<platform::Sprite>();
    MainMenu::drawBackground(screen->graphics(), {0, 0, 0});
    return screen->graphics().commands().back().sheet;
}

// The pictures read from the asset folder once and kept, each filled by its own loader.
Group cutPictures(Keep& keep) {
    return {
        "cut pictures",
        {
            emptied("Main::core", Main::core, [] { Main::getCore(); }),
            emptied("Main::core_img", Main::core_img, [] { Main::getCore(); }),
            emptied("BattleRenderer::background_img", BattleRenderer::background_img,
                    [] { BattleRenderer::getBackgroundImage(); }),
            emptied("BattleRenderer::backgrounds", BattleRenderer::backgrounds,
                    [] { BattleRenderer::getBackgroundImage(); }),
            emptied("BattleRenderer::snow", BattleRenderer::snow, [] { BattleRenderer::getSnow(); }),
            emptied(
                "Fog::noise", world::Fog::noise,
                [&keep] { keep.push_back(std::make_shared<world::Fog>(0.5, Main::WIDTH, Main::HEIGHT)); }),
            emptied("Darkness::light", q::Darkness::light,
                    [&keep] { keep.push_back(q::Darkness::create(nullptr, false)); }),
            emptied("DiscoLights::disco", q::DiscoLights::disco, [] { q::DiscoLights::getImage(); }),
            emptied("FollowerType::stat_cache", FollowerType::stat_cache,
                    [] { FollowerType::list.front()->createStatChart(); }),
            emptied("Text::tilesheet", ui::Text::tilesheet, [] { ui::Text::initTilesheet(); }),
            emptied("Frame::bg", ui::Frame::bg, [] { ui::Frame::getBG(); }),
            emptied("Slider::THUMB", ui::Slider::THUMB,
                    [&keep] { keep.push_back(ui::Slider::create<ui::Slider>()); }),
            emptied("YsmarInfo::ysmar_img", ui::YsmarInfo::ysmar_img, [] { ui::YsmarInfo::getYsmarImage(); }),
            emptied("YsmarInfo::ysmars", ui::YsmarInfo::ysmars, [] { ui::YsmarInfo::getYsmarImage(); }),
            emptied("MapRenderer::map", map::MapRenderer::map,
                    [&keep] { keep.push_back(std::make_shared<map::MapRenderer>()); }),
            emptied("MapShop::shop_img", map::MapShop::shop_img, [] { map::MapShop::getShopImage(); }),
            emptied("MapShop::shops", map::MapShop::shops, [] { map::MapShop::getShopImage(); }),
            emptied("MapLocation::thumbs", map::MapLocation::thumbs,
                    [] {
                        auto icon = std::make_shared<platform::Sprite>();
                        map::MapLocation::drawLocation(0, *icon, 0, 0);
                    }),
            // The title's screens are the menu's own: drawn after the reset, they come from a sheet
            // read again, not from the one kept from before.
            {"MainMenu's screens", [&keep] { keep.push_back(titleScreens()); },
             [&keep] { return std::find(keep.begin(), keep.end(), titleScreens()) == keep.end(); }},
        }};
}

// Where the story's scenes and the fights stand, and what the last of them left running.
Group sceneState(Keep& keep, const std::shared_ptr<Follower>& follower) {
    // The confrontations stand where the story fields put them (playAGame moved them).
    return {"scene, story and fight state",
            {
                backTo("Scene3::state", cutscenes::Scene3::state, 0),
                backTo("Scene4::state", cutscenes::Scene4::state, 0),
                backTo("Scene6::state", cutscenes::Scene6::state, 0),
                backTo("Scene7::state", cutscenes::Scene7::state, 0),
                backTo("Scene13::state", cutscenes::Scene13::state, 0),
                setTo("Scene13::location_name", cutscenes::Scene13::location_name, std::string("Underworld"),
                      std::string()),
                // The sealing's looping ghost cry, played as the scene plays it, and its flash.
                emptied("Scene15::sfx", cutscenes::Scene15::sfx,
                        [] { cutscenes::Scene15::sfx = Main::playSFX("ghost", 1073741823); }),
                emptied("Scene15::flash", cutscenes::Scene15::flash,
                        [] { cutscenes::Scene15::flash = std::make_shared<platform::Sprite>(); }),
                emptied("Quiz::latest", cutscenes::Quiz::latest,
                        [&keep] {
                            auto quiz = std::make_shared<cutscenes::Quiz>(nullptr);
                            cutscenes::Quiz::latest = quiz;
                            keep.push_back(quiz);
                        }),
                setTo("FollowerDance::stCt", q::FollowerDance::stCt, 17, 0),
                backTo("MapPreserve::counter", map::MapPreserve::counter, -1),
                emptied("MapPreserve::new_area", map::MapPreserve::new_area,
                        [] {
                            map::MapPreserve::new_area = [](int terrain,
                                                            std::shared_ptr<world::Events> events) {
                                return map::MapLocation::newArea(terrain, std::move(events));
                            };
                        }),
                emptied("MapConfrontation::start_battle", map::MapConfrontation::start_battle,
                        [] { map::MapConfrontation::start_battle = [](auto&&...) {}; }),
                emptied("Followers::onBump", world::Followers::onBump,
                        [] { world::Followers::onBump = [](const auto&, int, int, int) {}; }),
                emptied("SkillPriority::target", skill::SkillPriority::target,
                        [follower] { skill::SkillPriority::target = follower; }),
                emptied("SpellPriority::target", skill::SpellPriority::target,
                        [follower] { skill::SpellPriority::target = follower; }),
                setTo("MapLocation::cur_location", map::MapLocation::cur_location, 2, -1),
                // The map shown (the map picture's row) placed its camera.
                backTo("MapRenderer::mapX", map::MapRenderer::mapX, -1.0),
                backTo("MapRenderer::mapY", map::MapRenderer::mapY, -1.0),
                setTo("BattleRenderer::FRAME_RATE", BattleRenderer::FRAME_RATE, 12, 36),
            }};
}

// The game in play: the shell, its windows and input, settings, music, the player's party and
// goods, and the new game's choices.
Group gameInPlay(Keep& keep, const std::shared_ptr<Follower>& follower) {
    auto window = [&keep] {
        auto w = ui::Window::create<ui::Window>(100, 60, 1);
        keep.push_back(w);
        return w;
    };
    auto party = [follower] { return Main::FollowerList{follower}; };
    return {
        "the game in play",
        {
            emptied("Main::leaving", Main::leaving,
                    [] { Main::leaving.push_back(std::make_shared<platform::Sprite>()); }),
            setTo("Main::exit_status", Main::exit_status, 1, 0),
            setTo("Main::ct", Main::ct, 240, 0),
            setTo("Main::scale", Main::scale, 2.0, 1.0),
            // A modal window joins the stack as it is made.
            emptied("Main::menus", Main::menus, [window] { window(); }),
            emptied("Main::open_menu", Main::open_menu, [window] { Main::open_menu = window(); }),
            setTo("Main::key_dir", Main::key_dir, std::array<int, 4>{0, 1, 0, 0}, std::array<int, 4>{}),
            setTo("Main::_key_dir", Main::_key_dir, std::array<int, 4>{1, 0, 0, 0}, std::array<int, 4>{}),
            setTo("Main::mouse_pressed", Main::mouse_pressed, true, false),
            // A store holding a setting the game cannot read, and the note that says so.
            emptied("Main::settings", Main::settings,
                    [] {
                        Main::settings = std::make_shared<platform::MemorySettingsStore>();
                        Main::settings->set("battle_speed", std::string("brisk"));
                    }),
            emptied("Main::settings_note", Main::settings_note,
                    [] { Main::settings_note = Main::checkSettings(*Main::settings); }),
            setTo("Main::fullscreen_mode", Main::fullscreen_mode, false, true),
            setTo("Main::SHOW_HELP", Main::SHOW_HELP, 2, 0),
            setTo("Main::SFX_VOL", Main::SFX_VOL, 0.25, 1.0),
            setTo("Main::BGM_VOL", Main::BGM_VOL, 0.5, 1.0),
            // The volume list read, and music that plays once to its end.
            emptied("Main::sound_volume", Main::sound_volume, [] { Main::initSoundVolume(); }),
            emptied("Main::cur_bgm", Main::cur_bgm, [] { Main::playBGM("Victory", 0, [] {}); }),
            backTo("Main::bgm_loops", Main::bgm_loops, platform::Sound::kLoopForever),
            setTo("Main::bgm_vol", Main::bgm_vol, 0.75, 1.0),
            emptied("Main::bgmc", Main::bgmc),
            emptied("Main::music_cache", Main::music_cache),
            setTo("Main::fade_music", Main::fade_music, true, false),
            emptied("Main::player", Main::player, [] { Main::player = std::make_shared<Ysmar>(0, 5); }),
            emptied("Main::player_team", Main::player_team, [party] { Main::player_team = party(); }),
            emptied("Main::player_reserves", Main::player_reserves, [party] { Main::setReserve(party()); }),
            emptied("Main::player_list", Main::player_list, [party] { Main::setFollowerList(party()); }),
            emptied("Main::item_list", Main::item_list, [] { Main::addToInventory(Main::item_list, 2); }),
            emptied("Main::equipment_list", Main::equipment_list,
                    [] { Main::addToInventory(Main::equipment_list, 3); }),
            emptied("Main::book_list", Main::book_list, [] { Main::addToInventory(Main::book_list, 1); }),
            emptied("Main::known_follower", Main::known_follower,
                    [follower] { Main::viewFollower(*follower); }),
            emptied("Main::own_follower", Main::own_follower, [follower] { Main::ownFollower(*follower); }),
            setTo("Main::gold", Main::gold, 350, 0),
            setTo("Main::stTime", Main::stTime, 1000.0, 0.0),
            setTo("Main::loadTime", Main::loadTime, 2000.0, 0.0),
            setTo("Main::header_pos", Main::header_pos, 3, 0),
            setTo("MainMenu::player_alignment", MainMenu::player_alignment, 2, 0),
            setTo("MainMenu::player_gender", MainMenu::player_gender, 1, 0),
            setTo("MainMenu::player_name", MainMenu::player_name, std::string("Orla"), std::string()),
            emptied("MainMenu::start_func", MainMenu::start_func, [] { MainMenu::start_func = [] {}; }),
            // Last, so that the rows above take the paths of a game without a root.
            emptied("Main::instance", Main::instance, [] { Main::instance = std::make_shared<Main>(); }),
        }};
}

// A game loaded from the content: an area of every region and quest the map holds (and the
// crystal cave's puzzle rooms, which no map point builds), the story moved on to where every
// confrontation has begun, and the preserve's window drawn once.
void playAGame() {
    ASSERT_EQ(map::MapPoint::list.size(), 62U);
    std::set<int> built;
    for (const auto& point : map::MapPoint::list) {
        auto location = std::dynamic_pointer_cast<map::MapLocation>(point);
        if (!location || !built.insert(location->quest ? 100 + location->events : location->terrain).second) {
            continue;
        }
        platform::Random::seed(7);
        location->createArea(world::Events::list.at(static_cast<std::size_t>(location->events))());
        ASSERT_TRUE(location->area) << location->name;
    }
    // The crystal cave's puzzle rooms and the hall after them, as its blocks open them.
    for (const auto& point : map::MapPoint::list) {
        auto location = std::dynamic_pointer_cast<map::MapLocation>(point);
        if (auto cave = location ? std::dynamic_pointer_cast<q::Cave1>(location->area) : nullptr) {
            q::BlockPuzzle::make(cave->events, nullptr, nullptr);
            q::Disco::make(cave->events);
        }
    }
    map::MapPoint::resetAll(1);
    map::MapPoint::addProgress(3);
    for (int field = 0; field < 5; ++field) {
        map::MapPoint::setProgressFlag(field, 2);
    }
    for (const auto& point : map::MapPoint::list) {
        if (auto preserve = std::dynamic_pointer_cast<map::MapPreserve>(point)) {
            auto window = std::make_shared<platform::Sprite>();
            preserve->drawIcon(*window, 0, 0);
        }
    }
}

// The sound backend the rows play on, and the one before it back afterwards.
class ScopedSilence {
public:
    ScopedSilence() : before_(platform::Audio::current()) {
        platform::Audio::install(std::make_shared<platform::SilentAudio>());
    }
    ~ScopedSilence() { platform::Audio::install(before_); }
    ScopedSilence(const ScopedSilence&) = delete;
    ScopedSilence& operator=(const ScopedSilence&) = delete;

private:
    std::shared_ptr<platform::Audio> before_;
};

// The loaded content goes with the test, however it ends.
struct ContentUnloader {
    ContentUnloader() = default;
    ~ContentUnloader() { areas::AreaContent::unload(); }
    ContentUnloader(const ContentUnloader&) = delete;
    ContentUnloader& operator=(const ContentUnloader&) = delete;
};

TEST(ResetStatics, LeavesNothingOfAGameLoadedFromTheContent) {
    std::vector<std::string> problems{"no content folder"};
    try {
        problems = areas::AreaContent::load(contentDir());
    } catch (const std::exception&) {
    }
    const ContentUnloader unload;
    if (!problems.empty()) {
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    const ScopedSilence silence;
    Keep keep;
    ASSERT_NO_FATAL_FAILURE(playAGame());
    const auto follower =
        std::make_shared<Follower>(std::make_shared<Ysmar>(0, 5), FollowerType::list.front(), 5);
    const std::vector<Group> groups{tables(), tileIds(), cutPictures(keep), sceneState(keep, follower),
                                    gameInPlay(keep, follower)};
    for (const auto& group : groups) {
        for (const auto& row : group.rows) {
            if (row.use) {
                row.use();
            }
        }
    }
    for (const auto& group : groups) {
        for (const auto& row : group.rows) {
            EXPECT_FALSE(row.isReset()) << group.name << ": " << row.name << " was never put in use";
        }
    }

    Main::resetStatics();
    for (const auto& group : groups) {
        for (const auto& row : group.rows) {
            EXPECT_TRUE(row.isReset()) << group.name << ": " << row.name << " outlives the reset";
        }
    }
}

}  // namespace
}  // namespace ysmar::test

/*
 * Defines the storage of every Screens entry and fills each one with a factory for the game's own
 * window, scene or drawing routine. The entries are plain static function values, so callers reach
 * a screen through Screens without including its header, and any entry may be reassigned later.
 * kInstalled runs reset() while this file's statics are initialised, so the entries hold the
 * game's screens without an explicit call, and calling reset() again undoes any replacements. Most
 * factories only forward their arguments to ui::Window::create, while a few read Main's current
 * state at the moment they are called.
 */
#include "shell/Screens.h"

#include "cutscenes/Scene1.h"
#include "screens/BookList.h"
#include "screens/BuyMenu.h"
#include "screens/CreateFollower.h"
#include "screens/CreateFollowerAppearance.h"
#include "screens/EquipmentList.h"
#include "screens/FollowerManager.h"
#include "screens/FollowerTypeList.h"
#include "screens/ItemList.h"
#include "screens/SelectFollower.h"
#include "screens/SellMenu.h"
#include "screens/SpellSelect.h"
#include "screens/YsmarInfo.h"

#include "map/MapRenderer.h"
#include "model/FollowerType.h"
#include "platform/Matrix.h"
#include "platform/Tilesheet.h"
#include "saves/LoadGame.h"
#include "saves/OptionsMenu.h"
#include "saves/SaveGame.h"
#include "saves/TLDB.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Quittable.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

namespace ysmar {

// These definitions come before kInstalled, so in this file's order of initialisation reset()
// assigns into entries that already exist.
std::function<void(platform::Graphics&, const std::vector<double>&)> Screens::drawYsmar;
std::function<void(platform::Graphics&, double, double, int)> Screens::drawYsmarCropped;
std::function<std::shared_ptr<platform::DisplayObject>()> Screens::openingScene;
std::function<Screens::WindowPtr(int, std::function<void(int)>)> Screens::selectFollower;
std::function<Screens::WindowPtr(bool)> Screens::followerManager;
std::function<Screens::WindowPtr(std::shared_ptr<Ysmar>)> Screens::ysmarInfo;
std::function<Screens::WindowPtr()> Screens::itemList;
std::function<Screens::WindowPtr()> Screens::equipmentList;
std::function<Screens::WindowPtr()> Screens::bookList;
std::function<Screens::WindowPtr(bool)> Screens::followerTypeList;
std::function<Screens::WindowPtr(std::vector<std::string>)> Screens::saveGame;
std::function<Screens::WindowPtr(std::vector<std::string>)> Screens::loadGame;
std::function<Screens::WindowPtr(bool)> Screens::optionsMenu;
std::function<Screens::WindowPtr(std::shared_ptr<Ysmar>)> Screens::spellSelect;
std::function<void()> Screens::tldbMenu;
std::function<bool()> Screens::canLeaveArea;
std::function<void()> Screens::leaveArea;
std::function<bool()> Screens::mapDragging;
// decltype takes each long signature from the header, so it is written only once.
decltype(Screens::partyScreen) Screens::partyScreen;
decltype(Screens::buyMenu) Screens::buyMenu;
decltype(Screens::sellMenu) Screens::sellMenu;
decltype(Screens::followerAppearance) Screens::followerAppearance;
decltype(Screens::followerDesigner) Screens::followerDesigner;

namespace {
// The entries start as the game's screens.
const bool kInstalled = (Screens::reset(), true);
}  // namespace

// Assigns every entry, so after a call no replacement made by a test survives.
void Screens::reset() {
    drawYsmar = &ui::YsmarInfo::drawYsmar;
    drawYsmarCropped = &ui::YsmarInfo::drawYsmarCropped;
    // Each call builds a new Scene1, so no state carries over between openings.
    openingScene = [] { return std::make_shared<cutscenes::Scene1>(); };
    selectFollower = [](int alignment, std::function<void(int)> onSelect) -> WindowPtr {
        return ui::Window::create<ui::SelectFollower>(alignment, std::move(onSelect));
    };
    // The party screen over the player's followers; the grid's followers may leave it only
    // on the overworld map.
    followerManager = [](bool onMap) -> WindowPtr {
        // The lambda captures nothing and reads Main's team, reserves and list each time it is
        // called, so the window sees those lists as they are then, not as they were at reset().
        return ui::Window::create<ui::FollowerManager>(Main::player_team, Main::player_reserves, Main::player_list,
                                                       onMap);
    };
    ysmarInfo = [](std::shared_ptr<Ysmar> god) -> WindowPtr {
        return ui::Window::create<ui::YsmarInfo>(std::move(god));
    };
    // Like followerManager, the list screens read Main's lists only when they are called.
    itemList = []() -> WindowPtr { return ui::Window::create<ui::ItemList>(Main::item_list); };
    equipmentList = []() -> WindowPtr { return ui::Window::create<ui::EquipmentList>(Main::equipment_list); };
    bookList = []() -> WindowPtr { return ui::Window::create<ui::BookList>(Main::book_list); };
    followerTypeList = [](bool) -> WindowPtr { return ui::Window::create<ui::FollowerTypeList>(); };
    saveGame = [](std::vector<std::string> names) -> WindowPtr {
        return ui::Window::create<ui::SaveGame>(std::move(names));
    };
    loadGame = [](std::vector<std::string> names) -> WindowPtr { return ui::Window::create<ui::LoadGame>(names); };
    optionsMenu = [](bool inGame) -> WindowPtr { return ui::Window::create<ui::OptionsMenu>(inGame); };
    spellSelect = [](std::shared_ptr<Ysmar> god) -> WindowPtr {
        return ui::Window::create<ui::SpellSelect>(std::move(god), nullptr);
    };
    tldbMenu = [] { tldb::TLDB::openMenu(); };
    // The area of the view: its leave rule, and its way out.
    canLeaveArea = [] {
        // False when no area view is shown; otherwise the area decides. A shown view is expected
        // to carry a non-null area.
        auto view = Main::getArea();
        return view && view->area->canLeave();
    };
    leaveArea = [] {
        // With no area view shown this does nothing.
        if (auto view = Main::getArea()) {
            view->area->leave();
        }
    };
    mapDragging = [] {
        // getMap is consulted only while the map is the current view, so off the map the answer is
        // always false.
        auto view = Main::isMap() ? Main::getMap() : nullptr;
        return view && view->isMoving();
    };
    partyScreen = [](FollowerList active, FollowerList reserve, FollowerList list, bool accessList,
                     const std::string& title, std::function<void()> onComplete) -> WindowPtr {
        // An empty title is replaced: partyScreen(..., "", ...) opens a window titled "Other
        // Followers:", while any other title is passed on as given.
        return ui::Window::create<ui::FollowerManager>(active, reserve, list, accessList,
                                                       title.empty() ? std::string("Other Followers:") : title,
                                                       std::move(onComplete));
    };
    // The pointer is handed on as is; null is not checked here.
    buyMenu = [](const std::vector<bool>* flags, int category) -> WindowPtr {
        return ui::Window::create<ui::BuyMenu>(flags, category);
    };
    sellMenu = [](std::vector<int>* counts, int category) -> WindowPtr {
        return ui::Window::create<ui::SellMenu>(counts, category);
    };
    // Both designers move their callback and appearance into the window; a null appearance is
    // passed on unchanged.
    followerAppearance = [](std::function<void(std::shared_ptr<CustomFollower>)> onDone,
                            std::shared_ptr<CustomFollower> appearance) -> WindowPtr {
        return ui::Window::create<ui::CreateFollowerAppearance>(std::move(onDone), std::move(appearance));
    };
    followerDesigner = [](std::function<void(std::shared_ptr<FollowerType>)> onDone,
                          std::shared_ptr<CustomFollower> appearance) -> WindowPtr {
        return ui::Window::create<ui::CreateFollower>(std::move(onDone), std::move(appearance));
    };
}

}  // namespace ysmar

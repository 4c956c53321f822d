#pragma once

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {

class CustomFollower;
class Follower;
class FollowerType;
class Ysmar;

// Where the shell, the toolkit and the map open the screens of the other subsystems (the
// opening scene, the starter chooser, the management screens, the save slots, the options
// and the online service). Each entry is a function value: its callers need none of those
// screens' headers, and a test replaces an entry to see what the game opens, or to open a
// small window of its own in its place; reset() puts the game's screens back. Windows come
// back unopened: the caller opens them (Main::openMenuLater).
struct Screens {
    using WindowPtr = std::shared_ptr<ui::Window>;

    // ui::YsmarInfo's portrait drawing: (x, y, cell) triples of the 100 by 100 portrait
    // sheet, and one cell cropped to columns 5 to 74 at (x, y - 30).
    static std::function<void(platform::Graphics&, const std::vector<double>&)> drawYsmar;
    static std::function<void(platform::Graphics&, double, double, int)> drawYsmarCropped;

    // cutscenes::Scene1, the opening scene (a view).
    static std::function<std::shared_ptr<platform::DisplayObject>()> openingScene;
    // ui::SelectFollower: the starting-follower chooser for an alignment.
    static std::function<WindowPtr(int alignment, std::function<void(int)> onSelect)> selectFollower;

    // The in-game menu's and the title menu's windows.
    static std::function<WindowPtr(bool onMap)> followerManager;
    static std::function<WindowPtr(std::shared_ptr<Ysmar> god)> ysmarInfo;
    static std::function<WindowPtr()> itemList;
    static std::function<WindowPtr()> equipmentList;
    static std::function<WindowPtr()> bookList;
    static std::function<WindowPtr(bool lab)> followerTypeList;
    static std::function<WindowPtr(std::vector<std::string> names)> saveGame;
    static std::function<WindowPtr(std::vector<std::string> names)> loadGame;
    static std::function<WindowPtr(bool inGame)> optionsMenu;
    static std::function<WindowPtr(std::shared_ptr<Ysmar> god)> spellSelect;
    // tldb::TLDB::openMenu: opens the online service's menu itself.
    static std::function<void()> tldbMenu;

    // The shown area: whether it may be left now (world::Area::canLeave), and leaving it.
    static std::function<bool()> canLeaveArea;
    static std::function<void()> leaveArea;
    // Whether the overworld map is being dragged (then Escape opens no menu).
    static std::function<bool()> mapDragging;

    // --- The screens the overworld map's points open ---------------------------------------
    using FollowerList = std::vector<std::shared_ptr<Follower>>;
    // ui::FollowerManager over the given columns: when the player closes it, it writes the
    // reserve column and the grid back to Main, hands the active column to
    // Main::setActiveSwap and runs onComplete when that takes it.
    static std::function<WindowPtr(FollowerList active, FollowerList reserve, FollowerList list, bool accessList,
                                   const std::string& title, std::function<void()> onComplete)>
        partyScreen;
    // ui::BuyMenu over a shop's flags of one category (null: the shop has none) and
    // ui::SellMenu over the player's counts of one (null: no such category).
    static std::function<WindowPtr(const std::vector<bool>* flags, int category)> buyMenu;
    static std::function<WindowPtr(std::vector<int>* counts, int category)> sellMenu;
    // ui::CreateFollowerAppearance (a new appearance when null) and ui::CreateFollower, the
    // species designer for an appearance; each hands what the player made to onDone.
    static std::function<WindowPtr(std::function<void(std::shared_ptr<CustomFollower>)> onDone,
                                   std::shared_ptr<CustomFollower> appearance)>
        followerAppearance;
    static std::function<WindowPtr(std::function<void(std::shared_ptr<FollowerType>)> onDone,
                                   std::shared_ptr<CustomFollower> appearance)>
        followerDesigner;

    // Back to the game's screens (after a test replaced entries).
    static void reset();
};

}  // namespace ysmar

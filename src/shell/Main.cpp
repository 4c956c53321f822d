// Start-up, the frame loop, scaling, the view and the window stack, input and settings.
#include "shell/Main.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Quiz.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPreserve.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/MapShop.h"
#include "platform/MainThread.h"
#include "platform/Trace.h"
#include "shell/Fade.h"
#include "shell/MainMenu.h"
#include "shell/MenuButton.h"
#include "shell/Quittable.h"
#include "shell/SaveRecord.h"
#include "shell/Screens.h"
#include "ui/ChoiceDialog.h"
#include "ui/ClickGuard.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "screens/YsmarInfo.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "world/Fog.h"
#include "world/Followers.h"
#include "world/quest/Darkness.h"
#include "world/quest/DiscoLights.h"
#include "world/quest/FollowerDance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ysmar {

using platform::Event;
using platform::KeyboardEvent;
using platform::MouseEvent;

namespace {

// How often closeAll asks a window that keeps refusing before it drops it: a paged
// dialogue box refuses once per remaining page, so this is far above any real window.
constexpr int kMaxCloseAsks = 256;

// The data tables and all that start-up builds from them (Main::loadTables): the map's points
// and story, the save's map functions, the tile ids the areas took and the core sheet's
// category starts. A game started again reads them again, from its own asset folder.
void forgetLoadedTables() {
    skill::Skill::list.clear();
    skill::Skill::EVADE = skill::Skill::BLOCK = skill::Skill::REFLECT = skill::Skill::REGENERATE =
        skill::Skill::NOTHING = 0;
    skill::Spell::list.clear();
    skill::Spell::REINFORCEMENTS = 0;
    FollowerType::list.clear();
    Equipment::list.clear();
    Item::list.clear();
    Book::list.clear();
    world::Tile::clear();
    map::MapLocation::forgetTileIds();
    world::Events::list.clear();
    map::MapPoint::list.clear();
    map::MapPoint::progress = 0;
    SaveRecord::resetMapHooks();
    // Zeroes the sheet starts that loadTables sets through computeCategoryStarts, so none outlives
    // its table.
    Main::FRAME_X = Main::FRAME_Y = 0;
    Main::EQUIPMENT_ST = Main::ITEM_ST = Main::SKILL_BG = Main::SKILL_ST = Main::PROJECTILE_ST = 0;
    Main::CUSTOM_FOLLOWER_ST = Main::TILE_ST = Main::AUTO_TILE_ST = 0;
}

// The pictures read from the asset folder once and kept: the next use reads the folder then
// in place.
void forgetCutPictures() {
    Main::core.reset();
    Main::core_img.reset();
    BattleRenderer::snow.reset();
    BattleRenderer::backgrounds.reset();
    BattleRenderer::background_img.reset();
    world::Fog::noise.reset();
    world::quest::Darkness::light.reset();
    world::quest::DiscoLights::disco.reset();
    FollowerType::stat_cache.clear();
    ui::Text::tilesheet.reset();
    ui::Frame::bg.reset();
    ui::Slider::THUMB.reset();
    ui::YsmarInfo::ysmar_img.reset();
    ui::YsmarInfo::ysmars.reset();
    map::MapRenderer::map.reset();
    map::MapShop::shop_img.reset();
    map::MapShop::shops.reset();
    map::MapLocation::thumbs.clear();
}

}  // namespace

Main::Main() {
    // Start-up waits for the stage: added runs once, removes its own listener and then calls init.
    addEventListener(Event::ADDED_TO_STAGE, this, &Main::added);
}

Main::~Main() = default;

void Main::main(const std::shared_ptr<platform::Stage>& stage) {
    // Settings are opened and checked before the root exists. That way the fullscreen choice
    // applies before the first frame, and a note on damaged settings waits in settings_note until
    // toMainMenu shows it.
    settings = platform::SettingsStore::open("settings");
    settings_note = checkSettings(*settings);
    auto full = settings->getBool("fullscreen");
    // A missing fullscreen setting means fullscreen; checkSettings has already removed one that
    // did not read as a bool.
    fullscreen_mode = !full.has_value() || *full;
    if (fullscreen_mode) {
        stage->setFullScreen(true);
    }
    auto root = std::make_shared<Main>();
    stage->addChild(root);
}

void Main::added(Event&) {
    removeEventListener(Event::ADDED_TO_STAGE, this, &Main::added);
    if (auto s = stage()) {
        s->addEventListener(Event::RESIZE, this, &Main::onStageResize);
        // The guard is built from the stage's own double-click time and distance and set as the
        // stage's input gate.
        clickGuard_ = std::make_shared<ui::ClickGuard>(s->doubleClickSeconds(), s->doubleClickDistance());
        s->setInputGate(clickGuard_);
    }
    init();
}

std::shared_ptr<ui::ClickGuard> Main::clickGuard() {
    return instance ? instance->clickGuard_ : nullptr;
}

void Main::onStageResize(Event&) {
    resize();
}

void Main::init() {
    if (inited) {
        return;
    }
    // inited is set before doInit, because doInit calls resize, which calls init again whenever
    // inited is still false.
    inited = true;
    // Main::instance is set before doInit, so the frame listener keyed to it and the fade started
    // below find it.
    instance = std::static_pointer_cast<Main>(shared_from_this());
    doInit();
}

void Main::doInit() {
    initSoundVolume();
    if (settings) {
        if (auto v = settings->getFloat("bgm_vol")) {
            BGM_VOL = *v;
        }
        if (auto v = settings->getFloat("sfx_vol")) {
            SFX_VOL = *v;
        }
        if (auto v = settings->getInt("battle_speed")) {
            // checkSettings has already removed a battle_speed outside 16 to 48, so only an
            // accepted value gets here.
            BattleRenderer::FRAME_RATE = *v;
        }
        if (auto v = settings->getInt("help")) {
            SHOW_HELP = *v;
        }
    }
    resize();
    addEventListener(Event::ENTER_FRAME, {&Main::instance, "incCt"}, &Main::incCt);
    MainMenu::drawBackground(inner->graphics(), {0, 0, 5});
    // A fade without a function only brightens from black, over 12 frames. The switch to the main
    // menu comes later, from incCt at frame 48.
    transition::Fade::start(nullptr);
}

void Main::resize() {
    // The first call creates both layers: inner holds the view and the windows, and top lies over
    // it with the black bars.
    if (!inner) {
        inner = std::make_shared<platform::Sprite>();
        top = std::make_shared<platform::Sprite>();
        addChild(inner);
        addChild(top);
    }
    auto s = stage();
    double W = s ? s->stageWidth() : WIDTH;
    double H = s ? s->stageHeight() : HEIGHT;
    double fit = std::min(W / WIDTH, H / HEIGHT);
    // The fit is rounded down to a multiple of 1/32. For example, a fit of 2.4 gives floor(76.8) /
    // 32 = 76 / 32 = 2.375, so the picture never overflows the stage.
    double sc = std::floor(fit * 32) / 32;
    inner->setScaleX(sc);
    inner->setScaleY(sc);
    // Centres the scaled picture, with its offset rounded to whole pixels.
    inner->setX(std::floor((W - WIDTH * sc) / 2 + 0.5));
    inner->setY(std::floor((H - HEIGHT * sc) / 2 + 0.5));

    auto& g = top->graphics();
    g.clear();
    double x0 = std::floor(inner->x() + 0.5);
    double y0 = std::floor(inner->y() + 0.5);
    double width = std::ceil(WIDTH * sc);
    double height = std::ceil(HEIGHT * sc);
    // Bars go only on the sides with spare room: left and right when x0 > 0, above and below when
    // y0 > 0. Each bar spans the whole stage in the other direction.
    if (x0 > 0) {
        g.beginFill(0x000000, 1);
        g.drawRect(0, 0, x0, H);
        g.drawRect(x0 + width, 0, W - (x0 + width), H);
        g.endFill();
    }
    if (y0 > 0) {
        g.beginFill(0x000000, 1);
        g.drawRect(0, 0, W, y0);
        g.drawRect(0, y0 + height, W, H - (y0 + height));
        g.endFill();
    }
    // At a scale of 1 or below, the view moves half a pixel up and left; the bars keep the
    // position from before the shift.
    if (sc <= 1) {
        inner->setX(inner->x() - 0.5);
        inner->setY(inner->y() - 0.5);
    }
    scale = sc;
    if (!inited) {
        init();
    }
}

double Main::getScale() const {
    return inner ? inner->scaleX() : 1;
}
double Main::getRotation() const {
    return inner ? inner->rotation() : 0;
}

void Main::showQueued() {
    // A window queued by openMenuLater goes on the screen at the next frame's start. It is taken
    // out of open_menu before addChild, so a window opened while it is added waits for the
    // following frame without asking this one to close.
    if (open_menu) {
        auto window = std::move(open_menu);
        open_menu.reset();
        if (instance && instance->inner) {
            instance->inner->addChild(window);
        }
    }
}

void Main::incCt(Event&) {
    ++ct;
    showQueued();
    // Copies the raw arrow states for this frame. A released key (2) is seen as pressed for this
    // one frame and then cleared, so a tap shorter than a frame still counts once.
    for (int i = 0; i < 4; ++i) {
        key_dir[i] = _key_dir[i];
        if (_key_dir[i] == 2) {
            _key_dir[i] = 0;
        }
    }
    // Runs only at frame 48 and only while no skill table is loaded. toMainMenu then runs at the
    // darkest frame of the fade.
    if (ct == 48 && skill::Skill::list.empty() && instance) {
        // The fade holds Main weakly, so a Main torn down before the darkest frame is not called.
        std::weak_ptr<Main> self = instance;
        transition::Fade::start([self] {
            if (auto m = self.lock()) {
                m->toMainMenu();
            }
        });
    }
}

void Main::toMainMenu() {
    inner->graphics().clear();
    if (auto s = stage()) {
        // The game's key and mouse listeners are installed only here, so input during the start-up
        // fade reaches none of them.
        installInput(*s);
    }
    const auto problems = loadTables();
    // Any problem replaces the main menu with the failure pages, and the game quits after the last
    // page.
    if (!problems.empty()) {
        showStartFailure(problems);
        return;
    }
    player.reset();
    setView(MainMenu::create(), false);
    if (!settings_note.empty()) {
        // The note is moved out so it shows only once. Its first page opens the box, and the
        // remaining pages follow as a list.
        auto pages = std::move(settings_note);
        settings_note.clear();
        const std::string first = pages.front();
        pages.erase(pages.begin());
        // Queued, so the box appears over the main menu at the next frame.
        openMenuLater(
            ui::Window::create<ui::DialogBox>(first, ui::DialogBox::list(std::move(pages), nullptr)));
    }
}

std::vector<std::string> Main::loadTables() {
    // Every table is tried, so that one start-up shows every damaged file; but a missing or
    // unreadable table stops the game, since the core sheet's pictures are cut by the table
    // sizes and the skill and spell effects are tables by record position.
    std::vector<std::string> problems;
    auto load = [&](const char* file, void (*init)(), void (*checkCount)()) {
        // A table that cannot be read skips its count check and adds one problem; a readable table
        // whose count check throws adds that message as is.
        try {
            init();
        } catch (const std::exception& e) {
            platform::trace(std::string("cannot load ") + file + ": " + e.what());
            problems.push_back(std::string(file) + " cannot be read");
            return;
        }
        if (checkCount == nullptr) {
            return;
        }
        try {
            checkCount();
        } catch (const std::exception& e) {
            platform::trace(std::string("cannot start: ") + e.what());
            problems.emplace_back(e.what());
        }
    };
    load(
        "data/skills", [] { skill::Skill::init(); }, [] { skill::Skill::checkCount(); });
    load(
        "data/spells", [] { skill::Spell::init(); }, [] { skill::Spell::checkCount(); });
    load(
        "data/followers", [] { FollowerType::init(); }, nullptr);
    load(
        "data/equipment", [] { Equipment::init(); }, nullptr);
    load(
        "data/items", [] { Item::init(); }, nullptr);
    load(
        "data/books", [] { Book::init(); }, nullptr);
    load(
        "data/tiles", [] { world::Tile::init(); }, nullptr);
    // Events and map points are not wrapped: anything they throw passes to the caller of
    // loadTables.
    world::Events::init();
    map::MapPoint::init();
    // The starts come from the loaded table sizes; a negative AUTOTILE_ST is passed as 0.
    computeCategoryStarts(static_cast<int>(FollowerType::list.size()),
                          static_cast<int>(Equipment::list.size()), static_cast<int>(Item::list.size()),
                          static_cast<int>(Book::list.size()), static_cast<int>(skill::Skill::list.size()),
                          CustomFollower::length(), std::max(0, world::Tile::AUTOTILE_ST));
    // The saved game carries the visited locations.
    map::MapLocation::installSaveHooks();
    return problems;
}

void Main::showStartFailure(const std::vector<std::string>& problems) {
    // The failure is recorded in exit_status, and an empty sprite becomes the view, so nothing of
    // the game runs under the pages.
    exit_status = 1;
    setView(std::make_shared<platform::Sprite>(), false);
    std::vector<std::string> pages;
    for (std::string text : problems) {
        text = "Damaged game data: " + text + ".";
        pages.emplace_back();
        // Each problem gets its own page, broken by DialogBox::breakLines at width 30; the closing
        // notice is the last page.
        ui::DialogBox::breakLines(pages.back(), text, 30);
    }
    pages.emplace_back();
    ui::DialogBox::breakLines(pages.back(), "Installing the game again should mend it. The game closes now.",
                              30);
    const std::string first = pages.front();
    pages.erase(pages.begin());
    // The stage is held weakly; closing the last page quits it when it still exists.
    std::weak_ptr<platform::Stage> weakStage = stage();
    openMenuLater(ui::Window::create<ui::DialogBox>(
        first, ui::DialogBox::list(std::move(pages), [weakStage](ui::DialogBox&) {
            if (auto s = weakStage.lock()) {
                s->quit();
            }
            return true;
        })));
}

void Main::openMenu() {
    // The menu opens only with no window on the stack, so it never lies over another window.
    if (!menus.empty()) {
        return;
    }
    std::vector<std::string> labels = {"Followers", "Profile", "Items",    "Equipment", "Library",
                                       "Bestiary",  "Save",    "TLDB/Net", "Options",   "End Game"};
    std::vector<int> icons = {SKILL_ST + 103, SKILL_ST + 51, 40, 36, 43, SKILL_ST + 67, 44, 46, 42, 38};
    std::optional<std::vector<bool>> enabled;
    auto view = getView();
    auto battle = std::dynamic_pointer_cast<BattleRenderer>(view);
    // On the world map the menu opens with no enabled list, unless the map is being dragged. In an
    // area, Save and TLDB/Net are off and the last entry follows canLeaveArea. In a single-player
    // battle only Profile, Items, Bestiary and Options are on. Any other view is asked to escape,
    // if it is a Quittable.
    if (isMap()) {
        if (Screens::mapDragging()) {
            return;
        }
    } else if (isArea()) {
        enabled = std::vector<bool>{true, true, true, true, true, true, false, false, true, Screens::canLeaveArea()};
    } else if (battle && battle->battle && !battle->battle->isMultiplayer()) {
        enabled = std::vector<bool>{false, true, true, false, false, true, false, false, true, false};
    } else {
        if (auto quittable = std::dynamic_pointer_cast<Quittable>(view)) {
            quittable->onEscape();
        }
        return;
    }
    // Any enabled list, so an area or a battle, turns the last entry End Game into Leave Area.
    if (enabled) {
        labels[9] = "Leave Area";
        icons[9] = 45;
    }
    // The choice callback holds Main weakly, so a choice made after Main is gone does nothing.
    std::weak_ptr<Main> self = std::static_pointer_cast<Main>(shared_from_this());
    openMenuLater(ui::Window::create<ui::ChoiceDialog>(
        labels, icons,
        [self](int i) {
            if (auto m = self.lock()) {
                m->selectMenu(i);
            }
        },
        enabled));
}

void Main::setView(std::shared_ptr<platform::DisplayObject> view, bool button) {
    // The view is often replaced from inside its own code (a window's close handler, a
    // fight's end, a scene's continuation): what leaves is released at the start of the next
    // frame, once nothing of it is running any more.
    if (leaving.empty()) {
        // The clear is posted only when leaving is empty, so one post releases everything
        // collected until it runs.
        platform::MainThread::post([] { leaving.clear(); });
    }
    for (int i = 0; i < inner->numChildren(); ++i) {
        leaving.push_back(inner->getChildAt(i));
    }
    // Open windows and a queued window leave with the view and are never shown over the new one.
    leaving.insert(leaving.end(), menus.begin(), menus.end());
    if (open_menu) {
        leaving.push_back(open_menu);
    }
    menus.clear();
    open_menu.reset();
    removeAllChildren(*inner);
    inner->addChild(std::move(view));
    if (button) {
        // Right above the view: what the view laid over itself as it was added (the battle
        // tutorial's first hint, beside the button's corner) stays above the button.
        inner->addChildAt(MenuButton::create(), 1);
    }
}

std::shared_ptr<platform::DisplayObject> Main::getView() const {
    // setView puts the view at index 0 of inner; the menu button and later windows come after it.
    return inner ? inner->getChildAt(0) : nullptr;
}

// --- Window stack ---------------------------------------------------------------------------

void Main::openMenuLater(WindowPtr window) {
    // A window still waiting is asked to close with false and leaves the stack only if it agrees.
    // It is replaced in open_menu either way.
    if (open_menu) {
        if (open_menu->doClose(false)) {
            removeMenu(open_menu.get());
        }
    }
    open_menu = std::move(window);
}

void Main::pause(WindowPtr window) {
    // A null entry serves as the busy marker that closeLast and closeToMatching skip without
    // asking and that unpause(nullptr) removes.
    menus.push_back(std::move(window));
}

void Main::unpause(const WindowPtr& window) {
    if (!window) {
        // A null argument removes the oldest busy marker.
        auto it = std::find(menus.begin(), menus.end(), nullptr);
        if (it != menus.end()) {
            menus.erase(it);
        }
        return;
    }
    if (window->doClose(false)) {
        removeMenu(window.get());
    }
}

Main::WindowPtr Main::peek(std::size_t fromEnd) {
    // peek(1) is the top window and peek(2) the one below; a count larger than the stack gives
    // null.
    return menus.size() >= fromEnd ? menus[menus.size() - fromEnd] : nullptr;
}

void Main::hideFirst() {
    if (!menus.empty() && menus.front()) {
        menus.front()->setVisible(false);
    }
}

void Main::closeLast() {
    if (menus.empty()) {
        return;
    }
    WindowPtr topWindow = menus.back();
    // A busy marker is removed without asking, and a window that refuses stays on the stack.
    if (!topWindow || topWindow->doClose(true)) {
        removeMenu(topWindow.get());
    }
}

void Main::closeAll() {
    // A window may refuse several times (a paged box shows its next page each time); one
    // that would refuse for ever is dropped after a bounded number of asks.
    int asks = 0;
    const ui::Window* asked = nullptr;
    while (!menus.empty()) {
        WindowPtr topWindow = menus.back();
        // The ask count starts again whenever a different window reaches the top.
        if (topWindow.get() != asked) {
            asked = topWindow.get();
            asks = 0;
        }
        bool agreed = !topWindow || topWindow->doClose(true);
        // Example: a box with two more pages refuses twice and agrees on the third ask. Only a
        // window that refuses 256 times in a row is dropped.
        if (!agreed && ++asks < kMaxCloseAsks) {
            continue;
        }
        if (!agreed) {
            platform::trace("closeAll: dropping a window that keeps refusing to close");
        }
        // Runs both after agreement and after a drop; removeMenu does nothing if the window is no
        // longer on the stack.
        removeMenu(topWindow.get());
    }
}

void Main::closeToMatching(const std::function<bool(const ui::Window&)>& isTarget) {
    while (!menus.empty()) {
        WindowPtr topWindow = menus.back();
        // Each window is popped before it is asked, so a refusal does not keep it. The matching
        // window is closed too, and the stack below it stays.
        menus.pop_back();
        if (!topWindow) {
            continue;  // the busy marker: nothing to ask
        }
        topWindow->doClose(true);
        if (isTarget(*topWindow)) {
            return;
        }
    }
}

void Main::removeMenu(const ui::Window* window) {
    // The top entry is the usual case; search from there.
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (it->get() == window) {
            // std::next(it).base() is the forward iterator to the same element the reverse
            // iterator points at.
            menus.erase(std::next(it).base());
            return;
        }
    }
}

Main::WindowPtr Main::getWindow(const platform::DisplayObject* object) {
    // Walks up from the object through its parents, the object itself included, and returns the
    // nearest ui::Window; it returns null when there is none or the object is null.
    std::shared_ptr<const platform::DisplayObject> at = object ? object->shared_from_this() : nullptr;
    while (at) {
        if (auto* w = dynamic_cast<const ui::Window*>(at.get())) {
            return std::const_pointer_cast<ui::Window>(
                std::static_pointer_cast<const ui::Window>(w->shared_from_this()));
        }
        at = at->parent();
    }
    return nullptr;
}

void Main::removeAllChildren(platform::Sprite& container) {
    while (container.numChildren() > 0) {
        // Removing index 0 until the container is empty works because the remaining children shift
        // down.
        container.removeChildAt(0);
    }
}

// --- Input ----------------------------------------------------------------------------------

void Main::key_down(KeyboardEvent& e) {
    // Codes 37 to 40 map to slots 0 to 3. A slot holds 0 when up, 1 when held, and 2 when released
    // but not yet seen by a frame; a repeated key_down while held changes nothing.
    if (e.keyCode >= 37 && e.keyCode <= 40) {
        int& state = _key_dir[e.keyCode - 37];
        if (state == 0) {
            state = 1;
        }
    }
}

void Main::key_up(KeyboardEvent& e) {
    if (e.keyCode >= 37 && e.keyCode <= 40) {
        int& state = _key_dir[e.keyCode - 37];
        // Only a held key becomes released; a release whose key_down was missed is ignored.
        if (state == 1) {
            state = 2;
        }
    } else if (e.keyCode == KeyboardEvent::ESCAPE) {
        escape();
        e.stopPropagation();
    }
}

void Main::escape() {
    playSFX("drop");
    if (menus.empty()) {
        // With no window open, a waiting bump handler takes Escape first. It is moved out and
        // cleared before the call, so it runs once and may install a new handler.
        if (world::Followers::onBump) {
            auto handler = std::move(world::Followers::onBump);
            world::Followers::onBump = nullptr;
            handler(nullptr, 0, 0, 0);
        } else if (instance) {
            instance->openMenu();
        }
        return;
    }
    WindowPtr topWindow = menus.back();
    // A window queued for the next frame is already on the stack but not on the screen: Escape
    // does not close what the player has not seen (the click guard holds it back meanwhile).
    if (topWindow && topWindow == open_menu) {
        return;
    }
    if (topWindow && topWindow->doClose(true)) {
        removeMenu(topWindow.get());
    }
}

void Main::installInput(platform::Stage& s) {
    s.addEventListener(MouseEvent::MOUSE_DOWN, {&Main::instance, "mouse_down"},
                       [](Event&) { mouse_pressed = true; });
    s.addEventListener(MouseEvent::MOUSE_UP, {&Main::instance, "mouse_up"},
                       [](Event&) { mouse_pressed = false; });
    s.addEventListener(KeyboardEvent::KEY_DOWN, {&Main::instance, "key_down"}, [](Event& e) {
        // An event that is not a KeyboardEvent is ignored.
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) {
            key_down(*k);
        }
    });
    s.addEventListener(KeyboardEvent::KEY_UP, {&Main::instance, "key_up"}, [](Event& e) {
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) {
            key_up(*k);
        }
    });
}

void Main::mouse_down(MouseEvent&) {
    mouse_pressed = true;
}
void Main::mouse_up(MouseEvent&) {
    mouse_pressed = false;
}

bool Main::inputPressed() {
    // True while the mouse is held or any arrow slot for this frame is non-zero, including a key
    // released during this frame.
    return mouse_pressed || std::any_of(key_dir.begin(), key_dir.end(), [](int k) { return k > 0; });
}

// --- Settings -------------------------------------------------------------------------------

namespace {

// What a setting the game reads must hold; a Float also takes a whole number.
struct SettingRule {
    const char* key;
    enum class Kind { Bool, Int, Float, String } kind;
    // min and max bound Int and Float values, both ends included; Bool and String ignore them.
    double min;
    double max;
    // The wording named in the trace line when a stored value fails its rule.
    const char* expected;
};

// With -kAnyInt - 1 as the lower bound, help takes any 32-bit int.
constexpr double kAnyInt = 2147483647.0;

// The lines of the plain box the settings note is told in.
constexpr int kNoteLines = 4;

// Only the keys listed here are checked; any other key in the store is left as it is.
constexpr SettingRule kSettingRules[] = {
    {"fullscreen", SettingRule::Kind::Bool, 0, 0, "true or false"},
    {"bgm_vol", SettingRule::Kind::Float, 0, 1, "a number from 0 to 1"},
    {"sfx_vol", SettingRule::Kind::Float, 0, 1, "a number from 0 to 1"},
    {"battle_speed", SettingRule::Kind::Int, 16, 48, "a whole number from 16 to 48"},
    {"help", SettingRule::Kind::Int, -kAnyInt - 1, kAnyInt, "a whole number"},
    {"tldb_user", SettingRule::Kind::String, 0, 0, "text"},
    {"tldb_pass", SettingRule::Kind::String, 0, 0, "text"},
};

bool settingReads(const platform::SettingsStore& store, const SettingRule& rule) {
    using Kind = SettingRule::Kind;
    switch (rule.kind) {
        case Kind::Bool:
            // Bool and String only need to read as their type; Int and Float must also fall within
            // min and max.
            return store.getBool(rule.key).has_value();
        case Kind::Int: {
            auto v = store.getInt(rule.key);
            return v && *v >= rule.min && *v <= rule.max;
        }
        case Kind::Float: {
            auto v = store.getFloat(rule.key);
            return v && *v >= rule.min && *v <= rule.max;
        }
        case Kind::String:
            return store.getString(rule.key).has_value();
    }
    return false;
}

// A path as the player knows it: the home folder as "~".
std::string shownPath(const std::filesystem::path& path) {
    const std::string s = path.string();
    const char* home = std::getenv("HOME");
    // Example: with HOME set to /h/a, the path /h/a/cfg/x is shown as ~/cfg/x. An unset or empty
    // HOME, or a path outside it, gives the path unchanged.
    if (home && *home) {
        std::string prefix = home;
        // The trailing slash keeps a sibling such as /h/ab/x from matching the home folder /h/a.
        if (!prefix.ends_with('/')) {
            prefix += '/';
        }
        if (s.starts_with(prefix)) {
            return "~/" + s.substr(prefix.size());
        }
    }
    return s;
}

void store(const std::string& key, platform::SettingValue value) {
    // Without a store the change applies in memory only. With one, each change is flushed at once.
    if (!Main::settings) {
        return;
    }
    Main::settings->set(key, std::move(value));
    Main::settings->flush();
}

}  // namespace

std::vector<std::string> Main::checkSettings(platform::SettingsStore& store) {
    std::vector<std::string> pages;
    // A store that could not be read at all gives only this note; no key is checked one by one.
    if (auto damage = store.unreadable()) {
        pages = cutscenes::Scene1::pages("The settings could not be read. Every setting is back to its default.",
                                         kNoteLines);
        const std::string where =
            damage->keptAs ? "The old settings file was kept as " + shownPath(*damage->keptAs) + "."
                           : "The settings file " + shownPath(damage->file) +
                                 " was left as it was, and changed settings will not be saved.";
        for (auto& page : cutscenes::Scene1::pages(where, kNoteLines)) {
            pages.push_back(std::move(page));
        }
        return pages;
    }
    std::string unread;
    for (const auto& rule : kSettingRules) {
        // A missing key is accepted, and its default applies. A present one that fails its rule is
        // removed, traced and named in the note.
        if (!store.contains(rule.key) || settingReads(store, rule)) {
            continue;
        }
        platform::trace(std::string("settings: \"") + rule.key + "\" is not " + rule.expected +
                        "; the default is used");
        store.remove(rule.key);
        unread += (unread.empty() ? "" : ", ") + std::string(rule.key);
    }
    if (unread.empty()) {
        return pages;
    }
    // The store is flushed only when a key was removed, so the removal is written back.
    store.flush();
    return cutscenes::Scene1::pages(
        "These settings could not be read and are back to their defaults: " + unread + ".", kNoteLines);
}

void Main::setFullscreen(bool on) {
    fullscreen_mode = on;
    // Applied to the stage at once when one exists, and stored either way.
    if (instance) {
        if (auto s = instance->stage()) {
            s->setFullScreen(on);
        }
    }
    store("fullscreen", on);
}

void Main::setSpeed(int frames) {
    BattleRenderer::FRAME_RATE = frames;
    store("battle_speed", frames);
}

void Main::setHelp(int stageNumber) {
    SHOW_HELP = stageNumber;
    store("help", stageNumber);
}

void Main::setSFXVol(double v) {
    SFX_VOL = v;
    store("sfx_vol", v);
}

void Main::setBGMVol(double v) {
    BGM_VOL = v;
    if (bgmc) {
        // The playing channel gets the global volume times the current track's volume; for
        // example, 0.5 x 0.8 = 0.4.
        bgmc->setVolume(v * bgm_vol);
    }
    store("bgm_vol", v);
}

void Main::resetStatics() {
    // Returns the statics listed here to their start values, so a new Main can run start-up again
    // in the same process. It ends by forgetting the loaded tables and cut pictures, so both are
    // read again.
    leaving.clear();
    instance.reset();
    exit_status = 0;
    ct = 0;
    scale = 1;
    menus.clear();
    open_menu.reset();
    key_dir = {0, 0, 0, 0};
    _key_dir = {0, 0, 0, 0};
    mouse_pressed = false;
    settings.reset();
    settings_note.clear();
    fullscreen_mode = true;
    SHOW_HELP = 0;
    SFX_VOL = BGM_VOL = bgm_vol = 1;
    cur_bgm.reset();
    // The next track set to play loops without end until told otherwise.
    bgm_loops = platform::Sound::kLoopForever;
    bgmc.reset();
    fade_music = false;
    music_cache.clear();
    sound_volume.clear();
    player.reset();
    player_team.clear();
    player_reserves.clear();
    player_list.clear();
    item_list.clear();
    equipment_list.clear();
    book_list.clear();
    known_follower.clear();
    own_follower.clear();
    gold = 0;
    stTime = loadTime = 0;
    header_pos = 0;
    map::MapRenderer::mapX = -1;
    map::MapRenderer::mapY = -1;
    map::MapLocation::cur_location = -1;
    map::MapPreserve::counter = -1;
    map::MapPreserve::new_area = nullptr;
    map::MapConfrontation::start_battle = nullptr;
    world::Followers::onBump = nullptr;
    world::quest::FollowerDance::stCt = 0;
    skill::SkillPriority::target.reset();
    skill::SpellPriority::target.reset();
    // 36 is the battle speed used when no battle_speed setting is stored, since doInit changes it
    // only for a stored value.
    BattleRenderer::FRAME_RATE = 36;
    MainMenu::resetStatics();
    // The story's scenes: where each confrontation stands and what the last one left running.
    cutscenes::Scene3::state = 0;
    cutscenes::Scene4::state = 0;
    cutscenes::Scene6::state = 0;
    cutscenes::Scene7::state = 0;
    cutscenes::Scene13::state = 0;
    cutscenes::Scene13::location_name.clear();
    cutscenes::Scene15::sfx.reset();
    cutscenes::Scene15::flash.reset();
    cutscenes::Quiz::latest.reset();
    forgetLoadedTables();
    forgetCutPictures();
}

}  // namespace ysmar

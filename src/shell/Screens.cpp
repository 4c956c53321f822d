#include "shell/Screens.h"

#include "model/FollowerType.h"
#include "platform/Matrix.h"
#include "platform/Tilesheet.h"
#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "saves/TLDB.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Quittable.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

namespace ysmar {

namespace {

std::shared_ptr<platform::BitmapData> portraitImage;
std::shared_ptr<platform::Tilesheet> portraitSheet;

// The portrait sheet: 100 by 100 cells cut row by row from "data/ysmars.png".
const std::shared_ptr<platform::Tilesheet>& portraits() {
    if (!portraitSheet) {
        portraitImage = Main::loadImage("data/ysmars.png", 300, 400);
        portraitSheet = std::make_shared<platform::Tilesheet>(portraitImage);
        for (int r = 0; r < portraitImage->height() / 100; ++r) {
            for (int c = 0; c < portraitImage->width() / 100; ++c) {
                portraitSheet->addTileRect({c * 100.0, r * 100.0, 100, 100});
            }
        }
    }
    return portraitSheet;
}

// TODO(YsmarInfo): the portrait drawing moves to the god's status window.
void drawPortraits(platform::Graphics& g, const std::vector<double>& data) {
    g.drawTiles(portraits(), data);
}

void drawPortraitCropped(platform::Graphics& g, double x, double y, int cell) {
    portraits();
    int columns = std::max(1, portraitImage->width() / 100);
    double sx = (cell % columns) * 100.0 + 5;
    double sy = (cell / columns) * 100.0;
    platform::Matrix m;
    m.translate(x - sx, y - 30 - sy);
    g.beginBitmapFill(portraitImage, &m, false);
    g.drawRect(x, y - 30, 70, 100);
    g.endFill();
}

// TODO(Scene1): the opening scene. Until it exists the title hands over to the starter
// chooser at once, and the scene's second part is empty.
class OpeningStandIn : public Quittable {
public:
    OpeningStandIn() {
        MainMenu::drawBackground(graphics(), {0, 0, 0});
        addEventListener(platform::Event::ADDED_TO_STAGE, this, &OpeningStandIn::added);
    }
    void added(platform::Event&) {
        removeEventListener(platform::Event::ADDED_TO_STAGE, this, &OpeningStandIn::added);
        if (!asked_) {
            asked_ = true;
            MainMenu::selectFollower([] {});
        }
    }
    // Escape skips to the choice again when it was dismissed.
    void onEscape() override {
        if (!Main::player && Main::menus.empty() && !Main::open_menu) {
            MainMenu::selectFollower([] {});
        }
    }

private:
    bool asked_ = false;
};

// TODO(SelectFollower): the starter chooser. The stand-in offers the alignment's three
// starting species, one button each, and reports the species chosen.
class StarterStandIn : public ui::Window {
public:
    StarterStandIn(int alignment, std::function<void(int)> onSelect) : Window(240, 120, 1, true, 2) {
        static constexpr int kFirst[3] = {3, 6, 0};
        int first = kFirst[std::clamp(alignment, 0, 2)];
        addPart(std::make_shared<ui::Text>(0xFFFFFF, 10, 240, 1, std::string("Choose a Follower")));
        for (int k = 0; k < 3; ++k) {
            int species = first + k;
            std::string name = FollowerType::valid(species) ? FollowerType::list[species]->name
                                                            : "Follower " + std::to_string(species + 1);
            auto button = ui::Button::create(name, [this, species, onSelect] {
                markReported();
                beginClose();
                if (onSelect) {
                    onSelect(species);
                }
            });
            button->setX(8);
            button->setY(24 + 32 * k);
            addPart(button);
        }
    }
};

}  // namespace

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

namespace {
// The hooks start as the stand-ins.
const bool kInstalled = (Screens::reset(), true);
}  // namespace

Screens::WindowPtr Screens::placeholder(const std::string& title) {
    auto w = ui::Window::create<ui::Window>(200, 40, 1, true, 2, true);
    auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 200, 1, title);
    text->setY(15);
    w->addChild(text);
    return w;
}

void Screens::reset() {
    drawYsmar = drawPortraits;
    drawYsmarCropped = drawPortraitCropped;
    openingScene = [] { return std::make_shared<OpeningStandIn>(); };
    selectFollower = [](int alignment, std::function<void(int)> onSelect) -> WindowPtr {
        return ui::Window::create<StarterStandIn>(alignment, std::move(onSelect));
    };
    // TODO(FollowerManager), TODO(YsmarInfo), TODO(ItemList), TODO(EquipmentList),
    // TODO(BookList), TODO(FollowerTypeList), TODO(OptionsMenu), TODO(SpellSelect): each a
    // titled window until its screen exists.
    followerManager = [](bool) { return placeholder("Followers"); };
    ysmarInfo = [](std::shared_ptr<Ysmar>) { return placeholder("Profile"); };
    itemList = [] { return placeholder("Items"); };
    equipmentList = [] { return placeholder("Equipment"); };
    bookList = [] { return placeholder("Library"); };
    followerTypeList = [](bool) { return placeholder("Bestiary"); };
    saveGame = [](std::vector<std::string> names) -> WindowPtr {
        return ui::Window::create<ui::SaveGame>(std::move(names));
    };
    loadGame = [](std::vector<std::string> names) -> WindowPtr { return ui::Window::create<ui::LoadGame>(names); };
    optionsMenu = [](bool) { return placeholder("Options"); };
    spellSelect = [](std::shared_ptr<Ysmar>) { return placeholder("Spells"); };
    tldbMenu = [] { tldb::TLDB::openMenu(); };
    // The area of the view: its leave rule, and its way out.
    canLeaveArea = [] {
        auto view = Main::getArea();
        return view && view->area->canLeave();
    };
    leaveArea = [] {
        if (auto view = Main::getArea()) {
            view->area->leave();
        }
    };
    // TODO(MapRenderer): the map's drag test.
    mapDragging = [] { return false; };
}

}  // namespace ysmar

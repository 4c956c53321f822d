/*
 * Runs the title screen and the first half of the new-game sequence. The constructor draws picture
 * 0 into the menu's own graphics, and create() stacks the two light layers and then picture 1 as
 * children above it. Once the menu is on the stage, init builds the choice dialog, whose picks
 * reach onSelect, which opens windows through Main::openMenuLater. A new game then moves through
 * name entry, selectAlignment and showOpening, keeping each answer in the static fields, because
 * the title view is replaced before startGame reads them. The callbacks hold weak pointers, so a
 * title that has already gone ignores late reports. The picture sheet is loaded once and shared by
 * every screen that draws from it.
 */
#include "shell/MainMenu.h"

#include "platform/Files.h"
#include "platform/Stage.h"
#include "platform/Trace.h"
#include "platform/WebPage.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"
#include "shell/Screens.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/EnterName.h"
#include "ui/SelectAlignment.h"
#include "world/Lights.h"

#include <cmath>
#include <numbers>

namespace ysmar {

std::shared_ptr<MainMenu> MainMenu::create() {
    auto m = std::make_shared<MainMenu>();
    addLights(*m);
    auto front = std::make_shared<platform::Sprite>();
    // The triple (0, 0, 1) draws picture 1 at the origin, and this sprite is added last so it sits
    // above the lights.
    drawBackground(front->graphics(), {0, 0, 1});
    m->addChild(front);
    // The dialog is built only once the menu is on the stage. The listener is bound to the raw
    // pointer, while the returned shared pointer keeps the object alive.
    m->addEventListener(platform::Event::ADDED_TO_STAGE, m.get(), &MainMenu::init);
    return m;
}

MainMenu::MainMenu() {
    drawBackground(graphics(), {0, 0, 0});
    Main::playBGM("Title");
}

void MainMenu::addLights(platform::Sprite& screen) {
    // The two layers pulse out of step: the first starts at its dimmest and goes faster.
    screen.addChild(std::make_shared<world::Lights>(-2, 0.35, 0.2, 1, std::numbers::pi / 0.2));
    screen.addChild(std::make_shared<world::Lights>(-3, 0.35));
}

void MainMenu::init(platform::Event&) {
    // Removed first, so a second addition to the stage does not build a second menu.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &MainMenu::init);
    // A weak pointer keeps the dialog's callback from holding the title alive. If the title is
    // gone, the choice is dropped.
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());
    menu_ = ui::Window::create<ui::ChoiceDialog>(
        MENU_LABELS, std::vector<int>{36, 39, 42, Main::SKILL_ST + 34, 41, 38},
        [weak](int i) {
            if (auto self = weak.lock()) {
                self->onSelect(i);
            }
        },
        std::vector<bool>{true, true}, 1, false, 0, 2, false, true);
    addChild(menu_);
    menu_->holdPressesWhileSlidingIn();
}

// The index is the position in MENU_LABELS, from 0 (New Game) to 5 (Exit). Any other value does
// nothing.
void MainMenu::onSelect(int index) {
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());
    switch (index) {
        case 0: {
            // The name entry is wrapped up so that it can run at once or be handed to the confirm
            // window as what follows.
            auto enterName = [weak] {
                Main::openMenuLater(ui::Window::create<ui::EnterName>([weak](const std::string& name, int gender) {
                    if (auto self = weak.lock()) {
                        self->selectAlignment(name, gender);
                    }
                }));
            };
            // The first autosave of a new game replaces the last game's: a player who never
            // saved to a slot would lose it without a word, so ask first.
            if (platform::Files::exists(Main::getDataDir() / "autosave")) {
                Main::openMenuLater(
                    ui::Window::createReadFirst<ui::ConfirmWindow>(NEW_GAME_QUESTION, enterName));
            } else {
                enterName();
            }
            break;
        }
        case 1:
            // The save list is read when the entry is picked, so saves made since the title opened
            // are included.
            Main::openMenuLater(Screens::loadGame(Main::listSaves()));
            break;
        case 2:
            // False here and true from the in-game menu.
            Main::openMenuLater(Screens::optionsMenu(false));
            break;
        case 3:
            // When the credits end, a fresh title view is built. Main::instance is checked because
            // the program may have no Main by then.
            Main::showCredits([] {
                if (Main::instance) {
                    Main::instance->returnToTitle();
                }
            });
            break;
        case 4:
            // A failed open is only traced, and the title stays as it was.
            if (!platform::WebPage::open(ui::DialogBox::WEB_PAGE)) {
                platform::trace("title: the web page could not be opened");
            }
            break;
        case 5:
            Main::exitGame();
            break;
        default:
            break;
    }
}

// The answers go into statics because showOpening replaces this view and the later steps run as
// static functions.
void MainMenu::selectAlignment(const std::string& name, int gender) {
    player_name = name;
    player_gender = gender;
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());
    Main::openMenuLater(ui::Window::create<ui::SelectAlignment>([weak](int alignment) {
        if (auto self = weak.lock()) {
            self->showOpening(alignment);
        }
    }));
}

// The alignment is kept for selectFollower and startGame, and the title view is then replaced by
// the opening scene behind a mosaic.
void MainMenu::showOpening(int alignment) {
    player_alignment = alignment;
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(Screens::openingScene(), false);
    }
}

void MainMenu::selectFollower(std::function<void()> fn) {
    start_func = std::move(fn);
    Main::openMenuLater(Screens::selectFollower(player_alignment, [](int follower) { startGame(follower); }));
}

// initPlayer runs before the continuation, so the continuation sees the new game.
void MainMenu::startGame(int follower) {
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->initPlayer(player_name, player_gender, player_alignment, follower);
    }
    if (start_func) {
        // Called through a copy, so the function being run survives even if the continuation
        // reassigns start_func or resetStatics clears it.
        auto next = start_func;
        next();
    }
}

void MainMenu::resetStatics() {
    player_alignment = 0;
    player_gender = 0;
    player_name.clear();
    // The picture cache is cleared too, so the next getBackgroundImage loads the sheet again.
    start_func = nullptr;
    background_img.reset();
    backgrounds.reset();
}

// A null tilesheet marks the sheet as not yet loaded. Tiles are cut 320 by 224 in row-major order,
// so tile id = row * columns + column. For example, a 320 by 1344 image gives 1 column and 6 rows,
// which are ids 0 to 5.
const std::shared_ptr<platform::BitmapData>& MainMenu::getBackgroundImage() {
    if (!backgrounds) {
        background_img = Main::loadImage("data/screens.png", 320, 224 * 6);
        backgrounds = std::make_shared<platform::Tilesheet>(background_img);
        int columns = background_img->width() / 320;
        int rows = background_img->height() / 224;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                backgrounds->addTileRect({c * 320.0, r * 224.0, 320, 224});
            }
        }
    }
    return background_img;
}

void MainMenu::drawBackground(platform::Graphics& graphics, const std::vector<double>& data) {
    // Called for its effect only: it makes sure the tilesheet exists before drawTiles uses it.
    getBackgroundImage();
    graphics.drawTiles(backgrounds, data);
}

}  // namespace ysmar

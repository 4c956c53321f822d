/*
 * Implements the story confrontation points. drawIcon and getDetail show the opponent chosen by
 * `ysmar`. enter uses `_id` to pick one story script from the confrontations table. Each script
 * plays the travel sound, starts a mosaic and swaps the view to the confrontation's scene. Only
 * Amber Isle holds its scene back until exactly four followers are active, going through a dialog
 * and the party screen to amber_isle_check. The name, gold and rival helpers read the player's god
 * through fallbacks that give 0 before a game exists.
 */
#include "map/MapConfrontation.h"

#include "cutscenes/Scene10.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"
#include "screens/YsmarInfo.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"
#include "shell/Screens.h"
#include "ui/DialogBox.h"
#include "ui/ItemPopup.h"

#include <cmath>

namespace ysmar::map {

namespace {
namespace scripts {

// The player's god as the confrontations see it: gender 0 and alignment 0 before a game.
int playerGender() {
    return Main::player ? Main::player->gender : 0;
}

int playerAlignment() {
    // Like the gender, the alignment falls back to 0 when there is no player god.
    return Main::player ? Main::player->alignment : 0;
}

// The confrontation's scene takes over the screen: the travel sound, a mosaic over the
// map and the scene as the view, without the quick-menu button.
template <class SceneClass>
void showScene() {
    Main::playSFX("travel");
    // The mosaic starts before the view is swapped. Without a Main instance the sound and mosaic
    // still run, but no scene appears.
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(std::make_shared<SceneClass>(), false);
    }
}

}  // namespace scripts
}  // namespace

// Slot order is the `_id` numbering, from 0 amber_isle to 10 tournament. A point's id must name
// its script's slot here.
const std::array<void (*)(), 11> MapConfrontation::confrontations = {
    &MapConfrontation::amber_isle,    &MapConfrontation::lindi_stand,   &MapConfrontation::tak_pass,
    &MapConfrontation::mainland_road, &MapConfrontation::keirwood,      &MapConfrontation::ansitan,
    &MapConfrontation::cooperation,   &MapConfrontation::nimiahs_abode, &MapConfrontation::case_closed,
    &MapConfrontation::aftermath,     &MapConfrontation::tournament};

// --- The point ---------------------------------------------------------------------------------

void MapConfrontation::drawIcon(platform::Sprite& target, int x, int y) {
    auto& g = target.graphics();
    // Worked example: a player of alignment 2 and gender 1 gives rival cell 3 + 6 + 0 = 9.
    const int rival = getRivalAlign(scripts::playerAlignment(), scripts::playerGender());
    if (ysmar == UPPER_YSMARS) {
        ui::YsmarInfo::drawYsmarScaled(g, x + 2.5, y - 14.5, rival, 0.85);
        ui::YsmarInfo::drawYsmarScaled(g, x - 14.5, y + 20.5, 24, 0.5);
        ui::YsmarInfo::drawYsmarScaled(g, x + 28.5, y + 20.5, 26, 0.5, true);
        return;
    }
    // A single cropped portrait. ysmar 0 shows the rival's cell; any other k shows cell k + 11, so
    // ysmar 2 gives cell 13.
    ui::YsmarInfo::drawYsmarCropped(g, x + 0.5, y + 0.5, ysmar == 0 ? rival : ysmar + 11);
}

std::string MapConfrontation::getDetail() const {
    if (ysmar == UPPER_YSMARS) {
        return "WITH: Upper Ysmars";
    }
    // For ysmar 0 the player's gender picks the name: gender 0 gives ysmar_names[0] and gender 1
    // gives ysmar_names[1].
    return "WITH: " + getName(ysmar, scripts::playerGender());
}

void MapConfrontation::enter() {
    // An id outside the table runs no script and only leaves a trace, so the player stays on the
    // map.
    if (_id >= 0 && static_cast<std::size_t>(_id) < confrontations.size()) {
        confrontations[static_cast<std::size_t>(_id)]();
    } else {
        platform::trace("map: no story script " + std::to_string(_id));
    }
}

// --- Names, gold and the rival -----------------------------------------------------------------

std::string MapConfrontation::getName(int id, int rival) {
    // id 2 maps to index 3 ("Lindi"). id 0 with rival 1 maps to index 1. A negative or too-large
    // index returns an empty string instead of reading past the table.
    const int index = id == 0 ? rival : id + 1;
    if (index < 0 || static_cast<std::size_t>(index) >= ysmar_names.size()) {
        return {};
    }
    return ysmar_names[static_cast<std::size_t>(index)];
}

void MapConfrontation::getGold(int min, int max) {
    // Inclusive range: with min 20, max 30 and a draw of 0.5, floor(0.5 * 11 + 20) gives 25.
    const int amount = static_cast<int>(std::floor(Main::uniform() * (max - min + 1) + min));
    Main::gold += amount;
    // The gold is added even when there is no inner screen to carry the pop-up.
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(ui::ItemPopup::createGold(amount, true));
    }
}

int MapConfrontation::getRivalAlign(int alignment, int gender) {
    // The result is 6 to 8 for gender 0 and 9 to 11 for gender 1. The last term is the rival's
    // alignment, as in rivalAlignment.
    return 3 * gender + 6 + (alignment + 1) % 3;
}

std::string MapConfrontation::rivalName() {
    return getName(0, scripts::playerGender());
}

int MapConfrontation::rivalAlignment() {
    // Steps round the cycle of three: 0 gives 1, 1 gives 2, 2 gives 0. bossFight uses the same
    // rule to pick a rival's variant.
    return (scripts::playerAlignment() + 1) % 3;
}

// --- The story scripts -------------------------------------------------------------------------

void MapConfrontation::amber_isle() {
    if (Main::player_team.size() == 4) {
        scripts::showScene<cutscenes::Scene2>();
        return;
    }
    // Counts every follower owned across the active, list and reserve collections.
    const std::size_t owned =
        Main::player_team.size() + Main::player_list.size() + Main::player_reserves.size();
    // With four or more owned, the player can fix the team, so the box's handler leads on to the
    // party screen. Otherwise the box has no handler and the player only reads why.
    if (owned >= 4) {
        Main::openMenuLater(ui::Window::create<ui::DialogBox>(
            "You must bring exactly four\nfollowers to Amber Island.\nDrag four followers into your\n"
            "\"Active Followers\" list.",
            &MapConfrontation::choose_followers, true, 0, 30, 4, 1));
    } else {
        Main::openMenuLater(ui::Window::create<ui::DialogBox>(
            "You must have four followers\nbefore you can challenge " + rivalName() + ".",
            ui::DialogBox::Handler{}, true, 0, 30, 2, 1));
    }
}

bool MapConfrontation::choose_followers(ui::DialogBox& box) {
    // The party screen opens once the message has slid out.
    box.setOnClose([](ui::DialogBox&) {
        Main::openMenuLater(Screens::partyScreen(Main::player_team, Main::player_reserves, Main::player_list,
                                                 true, "Choose 4 Followers",
                                                 &MapConfrontation::amber_isle_check));
        return true;
    });
    return true;
}

void MapConfrontation::amber_isle_check() {
    // If the party screen closes with any other count, nothing happens and the confrontation waits
    // for a later visit.
    if (Main::player_team.size() == 4) {
        scripts::showScene<cutscenes::Scene2>();
    }
}

void MapConfrontation::lindi_stand() {
    scripts::showScene<cutscenes::Scene3>();
}

void MapConfrontation::tak_pass() {
    scripts::showScene<cutscenes::Scene4>();
}

void MapConfrontation::mainland_road() {
    scripts::showScene<cutscenes::Scene5>();
}

void MapConfrontation::keirwood() {
    scripts::showScene<cutscenes::Scene6>();
}

void MapConfrontation::ansitan() {
    scripts::showScene<cutscenes::Scene7>();
}

void MapConfrontation::cooperation() {
    scripts::showScene<cutscenes::Scene10>();
}

void MapConfrontation::nimiahs_abode() {
    scripts::showScene<cutscenes::Scene13>();
}

void MapConfrontation::case_closed() {
    scripts::showScene<cutscenes::Scene14>();
}

void MapConfrontation::aftermath() {
    scripts::showScene<cutscenes::Scene16>();
}

void MapConfrontation::tournament() {
    scripts::showScene<cutscenes::Scene19>();
}

}  // namespace ysmar::map

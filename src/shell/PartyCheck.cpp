/*
 * Decides whether a fight may start by finding the god behind the active party. Without one, it
 * traces the fight's name, queues a notice box and passes the optional back callback through
 * Scene1's slide-out, so it runs after the box closes.
 */
#include "shell/PartyCheck.h"

#include "cutscenes/Scene1.h"
#include "model/Follower.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"

namespace ysmar {

const std::string PartyCheck::NOTICE =
    "You have no active followers!\nDrag followers into your\n\"Active Followers\" list.";

std::shared_ptr<Ysmar> PartyCheck::god() {
    if (Main::player_team.empty() || !Main::player_team[0]) {
        return nullptr;
    }
    // A first follower with no owner falls back to Main::player, which may itself be null.
    return Main::player_team[0]->owner ? Main::player_team[0]->owner : Main::player;
}

bool PartyCheck::check(const std::string& fight, std::function<void()> back) {
    if (hasParty()) {
        return true;
    }
    platform::trace("no active party for the fight " + fight);
    ui::DialogBox::Handler onClose;
    if (back) {
        onClose = cutscenes::Scene1::afterSlideOut(std::move(back));
    }
    Main::openMenuLater(ui::Window::create<ui::DialogBox>(NOTICE, std::move(onClose), true, 0, 30, 3));
    return false;
}

}  // namespace ysmar

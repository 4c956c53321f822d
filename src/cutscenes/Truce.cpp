/*
 * Drives the island gods' truce visits for either side. start() reads this side's story state and
 * the other side's, then queues the first box. Each box's close handler chains to the next step,
 * and the handlers write the new state into the side's story field only after their box has slid
 * out. The two Sides point at each other, so accepting one truce can turn the other god's standing
 * truce into betrayal.
 */
#include "cutscenes/Truce.h"

#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/ItemPopup.h"

namespace ysmar::cutscenes {

using ui::DialogBox;

// Indices 0, 1 and 2 are the cases onSelect handles, and the icon list in showChoice follows the
// same order.
const std::vector<std::string> Truce::choices = {"Accept Truce", "Reject & Fight", "Leave"};

namespace {

// Declared first so kLindi can take kTak's address before kTak is defined.
extern const Truce::Side kLindi;
extern const Truce::Side kTak;

// Lindi's boxes sit in the middle of the screen, Tak's at the bottom.
const Truce::Side kLindi{Truce::LINDI, 0, 1, 16, &map::MapConfrontation::lindi_fight, &Scene3::dialog, 5,
                         &Scene3::state, &kTak};
const Truce::Side kTak{Truce::TAK, 1, 2, 17, &map::MapConfrontation::tak_fight, &Scene4::dialog, 6,
                       &Scene4::state, &kLindi};

}  // namespace

const Truce::Side& Truce::lindi() {
    return kLindi;
}

const Truce::Side& Truce::tak() {
    return kTak;
}

std::shared_ptr<DialogBox> Truce::box(const Side& side, int speaker, int line, Handler onClose) {
    // at() throws std::out_of_range if the line lies past the side's dialog.
    return Scene1::talk(speaker, side.lines->at(static_cast<std::size_t>(line)), std::move(onClose), side.align);
}

void Truce::start(const Side& side) {
    const int s = *side.state;
    const int o = *side.other->state;
    const int p = Scene1::playerSpeaker();
    std::shared_ptr<DialogBox> first;
    // If the other god is already beaten before this one has agreed to anything (states 0 or 1),
    // the usual visit is skipped and the thanks offer opens instead.
    if (s < 2 && o == 7) {
        first = box(side, side.god, side.line(THANKS), showChoice(side, true));
    } else {
        switch (s) {
            case 0: {
                // Back to front; the god has the opening's last word, the two take turns.
                Handler h = showChoice(side, false);
                for (int i = side.opening - 1; i > 0; --i) {
                    const int speaker = (side.opening - 1 - i) % 2 == 0 ? side.god : p;
                    h = Scene1::nextTalk(speaker, side.lines->at(static_cast<std::size_t>(i)), h, side.align);
                }
                first = box(side, (side.opening - 1) % 2 == 0 ? side.god : p, 0, h);
                break;
            }
            case 1:
                first = box(side, side.god, side.line(REMINDER), showChoice(side, false));
                break;
            case 2:
                // A standing truce pays out only once the other god is beaten; until then the
                // visit just ends.
                first = o == 7 ? box(side, side.god, side.line(OTHER_GONE), getItem(side))
                               : box(side, side.god, side.line(WAIT_FOR_OTHER), leave());
                break;
            case 3:
                first = box(side, p, side.line(BETRAYED), startBattle(side));
                break;
            case 4:
                first = box(side, side.god, side.line(REMINDER_THANKS), showChoice(side, true));
                break;
            default:
                // Allied or beaten: the confrontation is over and its point is gone from the
                // map; a visit all the same (an icon left on screen) leads straight back.
                Main::instance->leaveArea(false);
                return;
        }
    }
    Main::openMenuLater(first);
}

void Truce::acceptOtherTruce(const Side& side) {
    // Only a standing truce turns into betrayal; every other state is left as it is.
    if (*side.state == 2) {
        map::MapPoint::setProgressFlag(side.field, 3);
    }
}

Truce::Handler Truce::showChoice(const Side& side, bool second) {
    // The handlers keep the Side's address, so the Side must outlive them; lindi() and tak() hand
    // out namespace-scope objects.
    const Side* s = &side;
    return Scene1::afterSlideOut([s, second] {
        Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
            choices, std::vector<int>{Main::SKILL_ST + 36, 36, 38},
            [s, second](int i) { onSelect(*s, second, i); }, std::nullopt));
    });
}

void Truce::onSelect(const Side& side, bool second, int i) {
    if (i == -1) {
        i = 2;  // closed without a choice: the player leaves
    }
    const int p = Scene1::playerSpeaker();
    // With second set, each choice takes its thanks variant: accepting then gives the gift at once
    // (state 6), and leaving stores 4 instead of 1. Values past 2 do nothing.
    switch (i) {
        case 0:
            Main::openMenuLater(second ? box(side, p, side.line(ACCEPT_THANKS), getItem(side))
                                       : box(side, p, side.line(ACCEPT), acceptTruce(side)));
            break;
        case 1:
            Main::openMenuLater(box(side, p, side.line(second ? REJECT_THANKS : REJECT), startBattle(side)));
            break;
        case 2:
            Main::openMenuLater(second ? box(side, p, side.line(LEAVE_THANKS), decideLater(side, 4))
                                       : box(side, p, side.line(LEAVE), decideLater(side, 1)));
            break;
        default:
            break;
    }
}

Truce::Handler Truce::acceptTruce(const Side& side) {
    const Side* s = &side;
    return Scene1::afterSlideOut([s] {
        // The other side is updated before this side's own state, so a god whose truce already
        // stood becomes betrayed (3) as this one is accepted (2).
        acceptOtherTruce(*s->other);
        map::MapPoint::setProgressFlag(s->field, 2);
        Main::instance->leaveArea(true);
    });
}

Truce::Handler Truce::decideLater(const Side& side, int state) {
    const int field = side.field;
    return Scene1::afterSlideOut([field, state] {
        map::MapPoint::setProgressFlag(field, state);
        Main::instance->leaveArea(true);
    });
}

Truce::Handler Truce::leave() {
    return Scene1::afterSlideOut([] { Main::instance->leaveArea(true); });
}

Truce::Handler Truce::getItem(const Side& side) {
    const Side* s = &side;
    return Scene1::afterSlideOut([s] {
        map::MapPoint::setProgressFlag(s->field, 6);
        Main::instance->leaveArea(false);
        Main::addToInventory(Main::item_list, static_cast<std::size_t>(s->gift));
        if (auto popup = ui::ItemPopup::createItem(s->gift, 1, true)) {
            Main::instance->inner->addChild(popup);
        }
        Main::autosave();
    });
}

Truce::Handler Truce::startBattle(const Side& side) {
    const Side* s = &side;
    // The fight gets endBattle as its callback, so the defeat line and state 7 follow only when
    // the fight calls back.
    return Scene1::afterSlideOut([s] { s->fight([s] { endBattle(*s); }); });
}

void Truce::endBattle(const Side& side) {
    Main::openMenuLater(box(side, side.god, side.line(DEFEAT), endScene(side)));
}

Truce::Handler Truce::endScene(const Side& side) {
    const Side* s = &side;
    return Scene1::afterSlideOut([s] {
        map::MapPoint::setProgressFlag(s->field, 7);
        Main::instance->leaveArea(false);
        // The first island god beaten while the story waits for its first letter gives it.
        const bool hasLetter = Main::item_list.size() > LETTER && Main::item_list[LETTER] > 0;
        if (map::MapPoint::getPart() == 1 && !hasLetter) {
            Main::addToInventory(Main::item_list, LETTER);
            if (auto popup = ui::ItemPopup::createItem(LETTER, 1, true)) {
                Main::instance->inner->addChild(popup);
            }
        }
        Main::autosave();
    });
}

}  // namespace ysmar::cutscenes

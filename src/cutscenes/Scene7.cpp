/*
 * Runs Vysara's scene at her gate, built like Ell's but with a knowledge quiz in place of the
 * magic duel and story field 3 in place of field 2. startScene picks the opening from state 0 to
 * 3, and each talk ends in a two-way choice. endTrial records 2 for a fail and 3 for a pass, and
 * an extra-credit pass first gives a gift. The fight choice starts vysara_fight at once with no
 * spoken line, and Leave there leaves straight away.
 */
#include "cutscenes/Scene7.h"

#include "cutscenes/Quiz.h"
#include "cutscenes/Scene1.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/ChoiceDialog.h"
#include "ui/ItemPopup.h"

namespace ysmar::cutscenes {

using ui::DialogBox;
using GateTalk = SceneTalk<2>;

const std::array<std::string, 19> Scene7::dialog = {
    // 0 to 6: the first meeting.
    "Well, well. A little god at my gate. These lands are dangerous, child. You should run "
    "home before something eats you.",
    "I am not afraid of any danger. I mean to become the ruling god of this whole world!",
    "Ha ha ha! Ruling god? Keep talking like that and I will take every believer you have.",
    "Then fight me, Vysara! A duel, here and now!",
    "A duel with a newcomer who surely knows nothing of the world? First I will humble you a "
    "little.",
    "I know a lot more than you think. I have been all over this land!",
    "Is that so? Then take my knowledge trial. Answer my questions about this world.",
    // 7 to 9: the trial accepted or declined, and its terms.
    "Ask away. I know more than you think!",
    "I will come back when I am more ready.",
    "Answer enough of my questions right, and I will consider your challenge.",
    // 10: a failed trial.
    "Clueless after all, just as I thought. Do you want to try again?",
    // 11 and 12: the second try.
    "I will do better this time. Ask me again!",
    "I will return when I am more ready.",
    // 13: the trial passed.
    "Fine, you passed. Play-time is over, little god. Prepare to fade away!",
    // 14 to 16: later visits.
    "Back for another try? How many times must I watch you fail?",
    "So, are you ready to be punished, little god?",
    "You again. Have you studied? Are you ready to show me what you know?",
    // 17: Vysara beaten.
    "I cannot believe I lost to you! That was beginner's luck, nothing more!",
    // 18: the extra credit.
    "The Hydra in the Bog? Hmm. Thank you for the tip. Here, take this for your trouble.",
};

namespace {

// Same layout as Ell's choices; the index of the label picked goes to onSelect.
void gateChoice(std::vector<std::string> labels, void (*onSelect)(int)) {
    Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(labels, std::vector<int>{36, 38},
                                                                      onSelect, std::nullopt, 1));
}

}  // namespace

Scene7::Scene7() {
    MainMenu::drawBackground(graphics(), {0, 0, 12});
    Main::playBGM("Cutscene6");
}

void Scene7::startScene() {
    const int p = Scene1::playerSpeaker();
    // State 7 after Vysara's defeat, or any other value, opens nothing.
    switch (state) {
        case 0: {
            // Built back to front: dialog[0] opens first, the seven lines alternate between Vysara
            // and the player, and the close of dialog[6] shows the first choice.
            auto h = GateTalk::nextTalk(VYSARA, dialog[6], &Scene7::showChoice);
            h = GateTalk::nextTalk(p, dialog[5], h);
            h = GateTalk::nextTalk(VYSARA, dialog[4], h);
            h = GateTalk::nextTalk(p, dialog[3], h);
            h = GateTalk::nextTalk(VYSARA, dialog[2], h);
            h = GateTalk::nextTalk(p, dialog[1], h);
            Main::openMenuLater(GateTalk::talk(VYSARA, dialog[0], h));
            break;
        }
        case 1:
            Main::openMenuLater(GateTalk::talk(VYSARA, dialog[16], &Scene7::showChoice));
            break;
        case 2:
            Main::openMenuLater(GateTalk::talk(VYSARA, dialog[14], &Scene7::showChoice2));
            break;
        case 3:
            Main::openMenuLater(GateTalk::talk(VYSARA, dialog[15], &Scene7::showChoice3));
            break;
        default:
            break;
    }
}

bool Scene7::showChoice(DialogBox& box) {
    return Scene1::afterSlideOut([] { gateChoice({"Accept Trial", "Leave"}, &Scene7::onSelect); })(box);
}

bool Scene7::showChoice2(DialogBox& box) {
    return Scene1::afterSlideOut([] { gateChoice({"Repeat Trial", "Leave"}, &Scene7::onSelect2); })(box);
}

bool Scene7::showChoice3(DialogBox& box) {
    return Scene1::afterSlideOut([] { gateChoice({"Fight", "Leave"}, &Scene7::onSelect3); })(box);
}

void Scene7::onSelect(int index) {
    const int p = Scene1::playerSpeaker();
    // Any index other than 0, including -1, leads to the decline line.
    if (index == 0) {
        Main::openMenuLater(GateTalk::talk(p, dialog[7], GateTalk::nextTalk(VYSARA, dialog[9], &Scene7::startTrial)));
    } else {
        Main::openMenuLater(GateTalk::talk(p, dialog[8], &Scene7::decideLater));
    }
}

void Scene7::onSelect2(int index) {
    if (index == 0) {
        // The second try goes through the same startTrial as the first, so both run the quiz the
        // same way.
        Main::openMenuLater(GateTalk::talk(Scene1::playerSpeaker(), dialog[11], &Scene7::startTrial));
    } else {
        Main::openMenuLater(GateTalk::talk(Scene1::playerSpeaker(), dialog[12], &Scene7::decideLater));
    }
}

void Scene7::onSelect3(int index) {
    // Unlike the other choices, neither branch speaks or waits for a slide-out: the fight or the
    // exit starts at once.
    if (index == 0) {
        map::MapConfrontation::vysara_fight(&Scene7::endBattle);
    } else {
        Main::instance->leaveArea();
    }
}

bool Scene7::decideLater(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // Only a first meeting moves to state 1; a later decline keeps state 2, so a failed player
        // is offered a repeat next time.
        if (state == 0) {
            map::MapPoint::setProgressFlag(3, 1);
        }
        Main::instance->leaveArea();
    })(box);
}

bool Scene7::startTrial(DialogBox& box) {
    // Quiz calls endTrial with its pass and extra-credit results.
    return Scene1::afterSlideOut([] { Quiz::start(&Scene7::endTrial); })(box);
}

bool Scene7::getItem(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // Grows the list with zeros so GIFT is a valid index. For example, size 10 becomes 16
        // before slot 15 gets 1.
        if (static_cast<int>(Main::item_list.size()) <= GIFT) {
            Main::item_list.resize(GIFT + 1, 0);
        }
        Main::item_list[GIFT] += 1;
        if (auto popup = ui::ItemPopup::createItem(GIFT, 1, true)) {
            popup->setOnClose(&Scene7::showDialog);
            // The popup opens through openMenuLater; its close leads to dialog[13] and then the
            // fight choice.
            Main::openMenuLater(popup);
        } else {
            // Without a popup, dialog[13] opens directly, so both paths reach the fight choice.
            Main::openMenuLater(GateTalk::talk(VYSARA, dialog[13], &Scene7::showChoice3));
        }
    })(box);
}

bool Scene7::showDialog(DialogBox& box) {
    return Scene1::afterSlideOut(
        [] { Main::openMenuLater(GateTalk::talk(VYSARA, dialog[13], &Scene7::showChoice3)); })(box);
}

bool Scene7::endScene(DialogBox& box) {
    // State 7 hides Vysara on later visits; the area is left with false and then an autosave is
    // made.
    return Scene1::afterSlideOut([] {
        map::MapPoint::setProgressFlag(3, 7);
        Main::instance->leaveArea(false);
        Main::autosave();
    })(box);
}

void Scene7::endTrial(bool passed, bool extra) {
    // extra only matters on a pass; a failed quiz ignores it.
    if (!passed) {
        Main::openMenuLater(GateTalk::talk(VYSARA, dialog[10], &Scene7::showChoice2));
        map::MapPoint::setProgressFlag(3, 2);
    } else if (extra) {
        Main::openMenuLater(GateTalk::talk(VYSARA, dialog[18], &Scene7::getItem));
        // Both kinds of pass record 3, so a player who leaves before the fight is offered only the
        // fight on the next visit.
        map::MapPoint::setProgressFlag(3, 3);
    } else {
        Main::openMenuLater(GateTalk::talk(VYSARA, dialog[13], &Scene7::showChoice3));
        map::MapPoint::setProgressFlag(3, 3);
    }
}

void Scene7::endBattle() {
    // Closing the defeated line runs endScene, which records state 7.
    Main::openMenuLater(GateTalk::talk(VYSARA, dialog[17], &Scene7::endScene));
}

}  // namespace ysmar::cutscenes

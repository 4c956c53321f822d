/*
 * Runs Ell's scene in Keirwood. startScene picks an opening from state, and the last box of each
 * talk opens a two-way choice. The choice leads to the magic duel, the boss fight, or leaving.
 * Every close handler waits for its box to slide out through Scene1::afterSlideOut before it acts.
 * endTrial puts a new Scene6 without intro behind the result talk and writes story field 2, so the
 * next visit starts from the matching opening.
 */
#include "cutscenes/Scene6.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene1.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "ui/ChoiceDialog.h"
#include "ui/ItemPopup.h"

namespace ysmar::cutscenes {

using ui::DialogBox;
using ElfTalk = SceneTalk<1>;

const std::array<std::string, 20> Scene6::dialog = {
    // 0 to 4: the first meeting.
    "Who walks so loudly in the holy wood of the elves? A young god, by the look of you. What "
    "brings you here?",
    "I am $name! I have come to contest your claim to this land. Face me in a duel!",
    "Ha! If I dueled every godling who wandered in here, my elves would never get any sleep. "
    "Your power is a candle beside mine.",
    "Then tell me how I can prove that I am worthy of a duel.",
    "Pass my magic trial, little one. Show me that you understand the elements, and I may "
    "take you seriously.",
    // 5 to 8: accepting, declining, the terms and the rules.
    "I accept your trial, Ell. Let us begin!",
    "Not today. I will come back when I am ready.",
    "Good. I will face the same creatures with you. Score at least half as well as I would, "
    "and I will fight you.",
    "Drag onto each creature the element that hurts its elements most. Double damage wins you "
    "a point; half damage loses you one.",
    // 9 and 10: a passed trial.
    "A perfect score? I did not think you had it in you. Please, take this as my apology.",
    "Well, a deal is a deal. Challenge me whenever you wish, young one.",
    // 11 and 12: the challenge.
    "Then let me show you what a real battle looks like!",
    "Not yet. I will return when my followers are ready.",
    // 13: a failed or abandoned trial.
    "Your magic is about as fearsome as a wet leaf. Come back when you know your elements!",
    // 14 to 18: later visits.
    "You are back. Have you decided to take my trial?",
    "I am ready to try again. This time I will not fail!",
    "I must learn more about the elements first.",
    "Back so soon? Are you ready to redeem yourself and try my trial again?",
    "You have earned your challenge. But be warned: my followers hit far harder than any "
    "trial.",
    // 19: Ell beaten.
    "Impressive, $name. The elves will follow you now. The wood is yours.",
};

namespace {

// Both choice dialogs share this layout; onSelect receives the index of the label picked, so the
// first label is 0.
void elfChoice(std::vector<std::string> labels, void (*onSelect)(int)) {
    Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(labels, std::vector<int>{36, 38},
                                                                      onSelect, std::nullopt, 1));
}

// Grows the list with zeros until id is a valid index. For example, with size 10 and id 15 the
// list is resized to 16 and slot 15 becomes 1.
void giveElfItem(int id) {
    if (static_cast<int>(Main::item_list.size()) <= id) {
        Main::item_list.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    Main::item_list[static_cast<std::size_t>(id)] += 1;
}

void startDuel(bool instructions) {
    // The duel starts first, so the instructions box opens over it.
    MagicBattle::create(Scene6::DUEL_LOCATION, &Scene6::endTrial)->start();
    if (instructions) {
        std::string text;
        // breakLines fills text and returns the row count that sizes the box.
        const int lines = DialogBox::breakLines(text, Scene6::dialog[8], Scene1::COLS, 0, 1000);
        // A final newline, if there is one, is dropped so it does not add an empty row.
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        Main::openMenuLater(ui::Window::create<DialogBox>(text, DialogBox::Handler{}, true, 0, Scene1::COLS, lines));
    }
}

}  // namespace

Scene6::Scene6(bool intro) : intro_(intro) {
    MainMenu::drawBackground(graphics(), {0, 0, 11});
    Main::playBGM("Cutscene5");
}

void Scene6::startScene() {
    // The scene built by endTrial passes false, so it shows only the wood behind the result talk.
    if (!intro_) {
        return;
    }
    const int p = Scene1::playerSpeaker();
    // Other states, such as 7 after Ell is beaten, open nothing.
    switch (state) {
        case 0: {
            // Built back to front: dialog[0] opens first, and the close of dialog[4] shows the
            // first choice.
            auto h = ElfTalk::nextTalk(ELL, dialog[4], &Scene6::showChoice);
            h = ElfTalk::nextTalk(p, dialog[3], h);
            h = ElfTalk::nextTalk(ELL, dialog[2], h);
            h = ElfTalk::nextTalk(p, dialog[1], h);
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[0], h));
            break;
        }
        case 1:
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[14], &Scene6::showChoice));
            break;
        case 2:
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[17], &Scene6::showChoice2));
            break;
        case 3:
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[18], &Scene6::showChoice3));
            break;
        default:
            break;
    }
}

bool Scene6::showChoice(DialogBox& box) {
    return Scene1::afterSlideOut([] { elfChoice({"Accept Trial", "Leave"}, &Scene6::onSelect); })(box);
}

bool Scene6::showChoice2(DialogBox& box) {
    return Scene1::afterSlideOut([] { elfChoice({"Repeat Trial", "Leave"}, &Scene6::onSelect2); })(box);
}

bool Scene6::showChoice3(DialogBox& box) {
    return Scene1::afterSlideOut([] { elfChoice({"Fight", "Leave"}, &Scene6::onSelect3); })(box);
}

void Scene6::onSelect(int index) {
    const int p = Scene1::playerSpeaker();
    // Any index other than 0, including -1, counts as leaving.
    if (index == 0) {
        // The player's acceptance, then Ell's terms in dialog[7], then the duel with instructions.
        Main::openMenuLater(ElfTalk::talk(p, dialog[5], ElfTalk::nextTalk(ELL, dialog[7], &Scene6::startTrial)));
    } else {
        Main::openMenuLater(ElfTalk::talk(p, dialog[6], &Scene6::decideLater));
    }
}

void Scene6::onSelect2(int index) {
    const int p = Scene1::playerSpeaker();
    if (index == 0) {
        // A repeated trial goes straight to the duel, without the terms or the instructions.
        Main::openMenuLater(ElfTalk::talk(p, dialog[15], &Scene6::startTrial2));
    } else {
        Main::openMenuLater(ElfTalk::talk(p, dialog[16], &Scene6::decideLater));
    }
}

void Scene6::onSelect3(int index) {
    const int p = Scene1::playerSpeaker();
    if (index == 0) {
        Main::openMenuLater(ElfTalk::talk(p, dialog[11], &Scene6::startBattle));
    } else {
        Main::openMenuLater(ElfTalk::talk(p, dialog[12], &Scene6::decideLater));
    }
}

bool Scene6::decideLater(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // Only a first meeting moves to state 1; a player who declines later keeps state 2 or 3,
        // so the same offer comes back on the next visit.
        if (state == 0) {
            map::MapPoint::setProgressFlag(2, 1);
        }
        Main::instance->leaveArea();
    })(box);
}

bool Scene6::startTrial(DialogBox& box) {
    return Scene1::afterSlideOut([] { startDuel(true); })(box);
}

bool Scene6::startTrial2(DialogBox& box) {
    return Scene1::afterSlideOut([] { startDuel(false); })(box);
}

bool Scene6::getItem(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // The gift is added before the popup, so it is kept even when no popup is made.
        giveElfItem(GIFT);
        if (auto popup = ui::ItemPopup::createItem(GIFT, 1, true)) {
            // The popup is added straight to the inner view; its close leads on to the fight
            // choice.
            popup->setOnClose(&Scene6::showChoice3);
            Main::instance->inner->addChild(popup);
        } else {
            // Without a popup the fight choice opens at once, as no box is left to slide out.
            elfChoice({"Fight", "Leave"}, &Scene6::onSelect3);
        }
    })(box);
}

bool Scene6::startBattle(DialogBox& box) {
    // endBattle runs when the boss fight is over.
    return Scene1::afterSlideOut([] { map::MapConfrontation::ell_fight(&Scene6::endBattle); })(box);
}

bool Scene6::endScene(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // State 7 hides the scene on later visits; the area is left with false and then an
        // autosave is made.
        map::MapPoint::setProgressFlag(2, 7);
        Main::instance->leaveArea(false);
        Main::autosave();
    })(box);
}

std::string Scene6::failedText(int score) {
    // For example, 0 gives "0 points?", 1 gives "Only 1 point?" and 3 gives "Only 3 points?", each
    // followed by dialog[13].
    std::string text = score > 0 ? "Only " : "";
    text += std::to_string(score) + " point";
    if (score != 1) {
        text += "s";
    }
    return text + "? " + dialog[13];
}

void Scene6::endTrial(int score, int maxScore, bool gaveUp) {
    // Giving up shows Ell's line over the duel, with no mosaic or new scene, and then leaves the
    // area.
    if (gaveUp) {
        Main::openMenuLater(ElfTalk::talk(ELL, dialog[13], Scene1::afterSlideOut([] {
                                           Main::playSFX("travel");
                                           Main::instance->leaveArea();
                                       })));
        map::MapPoint::setProgressFlag(2, 2);
        return;
    }
    Main::playSFX("travel");
    transition::Mosaic::start();
    // Anything else plays the sound, starts the mosaic and replaces the duel with the wood,
    // without the intro, before the result talk opens over it.
    Main::instance->setView(std::make_shared<Scene6>(false), false);
    // The comparison uses doubles, so odd maxima are not rounded down. With maxScore 5 the bar is
    // 2.5, so 3 passes and 2 fails, where 5 / 2 in ints would let 2 pass.
    if (static_cast<double>(score) >= static_cast<double>(maxScore) * 0.5) {
        // Only a perfect score earns the gift first; both passes record 3 and lead to the fight
        // choice.
        if (score == maxScore) {
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[9], &Scene6::getItem));
        } else {
            Main::openMenuLater(ElfTalk::talk(ELL, dialog[10], &Scene6::showChoice3));
        }
        map::MapPoint::setProgressFlag(2, 3);
    } else {
        // A fail records 2, so the next visit opens the offer to repeat the trial.
        Main::openMenuLater(ElfTalk::talk(ELL, failedText(score), &Scene6::showChoice2));
        map::MapPoint::setProgressFlag(2, 2);
    }
}

void Scene6::endBattle() {
    // Ell's defeated line; closing it records state 7 through endScene.
    Main::openMenuLater(ElfTalk::talk(ELL, dialog[19], &Scene6::endScene));
}

}  // namespace ysmar::cutscenes

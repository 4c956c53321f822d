/*
 * Tak's side of the Tephron truce. The constructor paints backdrop 8 and starts the "Cutscene3"
 * music. startScene and acceptOtherTruce pass Truce::tak() to the same Truce functions that Scene3
 * uses with Lindi, so the two scenes differ only in their descriptor, backdrop, music and lines.
 */
#include "cutscenes/Scene4.h"

#include "cutscenes/Truce.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace ysmar::cutscenes {

// Each group here is one entry longer at the first meeting than Lindi's list, so every later entry
// is one index higher than its match in Scene3.
const std::vector<std::string> Scene4::dialog = {
    // 0 to 5: the first meeting.
    "Tak! I challenge you to a duel. This island will be mine!",
    "Ha! For a hundred years my followers have worshipped me. You think you can take that away, godling?",
    "Good. I was hoping for a strong opponent.",
    "Naive godlings, every one of you. And Lindi is no better! She has suspected me ever since I searched "
    "her island for the mythical Hydra.",
    "The Hydra? You mean the\xFE",
    "Enough questions. Beat Lindi for me, and a valuable item is yours. What do you say?",
    // 6 to 8: the player's answer.
    "Deal. Lindi will not stand in our way, Tak.",
    "I do not need your petty truce. Let us fight!",
    "I will think about it, Tak.",
    // 9: beaten.
    "Grr... This is not over, godling! I will have my revenge!",
    // 10 to 13: later visits.
    "Back again? Will you take on Lindi for my alliance and my gift?",
    "Lindi still sits on her island. Beat her first, then come for your reward.",
    "Ha! Lindi is finished. You kept your word, so here is mine: your reward.",
    "Tak, I made a truce with Lindi as well. Our deal is off. Prepare to fight!",
    // 14 to 18: after Lindi fell first.
    "So you beat Lindi! Splendid. Make a truce with me, and this precious item is yours.",
    "Well, godling? Do you accept my alliance and my gift?",
    "I accept. Thank you for the gift, Tak.",
    "A truce with you means nothing. Let us fight!",
    "I need a little more time to think.",
};

Scene4::Scene4() {
    // Set up at construction, so the backdrop and music are in place before Truce opens the first
    // box.
    MainMenu::drawBackground(graphics(), {0, 0, 8});
    Main::playBGM("Cutscene3");
}

void Scene4::acceptOtherTruce() {
    // Called when Lindi's truce is accepted; Truce decides what that does to a truce with Tak.
    Truce::acceptOtherTruce(Truce::tak());
}

void Scene4::startScene() {
    // The opening for the current state is chosen inside Truce::start, not here.
    Truce::start(Truce::tak());
}

}  // namespace ysmar::cutscenes

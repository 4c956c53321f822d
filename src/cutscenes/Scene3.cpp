/*
 * Lindi's side of the Verlowe truce. The constructor paints backdrop 9 and starts the "Cutscene4"
 * music. Both startScene and acceptOtherTruce hand Truce::lindi() to Truce, which runs the talk
 * from these lines. Scene4 is the same design with Tak and Truce::tak().
 */
#include "cutscenes/Scene3.h"

#include "cutscenes/Truce.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace ysmar::cutscenes {

// Scene4's first meeting has one line more, so from the answers on each of its entries sits one
// index higher than the matching entry here.
const std::vector<std::string> Scene3::dialog = {
    // 0 to 4: the first meeting.
    "Who dares set foot on my island? I have tended Verlowe for fifty years. Leave at once, intruder!",
    "I am $name, and one day I will be Overgod. Step aside, and you may leave with your most loyal followers.",
    "Leave? My followers trust me. I will never abandon them to a godling like you!",
    "Then we settle it the old way. I challenge you to a duel, Lindi!",
    "Wait! Why fight me? Tak, on the next island, treats his followers cruelly. Defeat him, and one of my "
    "most precious treasures is yours.",
    // 5 to 7: the player's answer.
    "A fair deal. We have an alliance, Lindi. Tak will fall!",
    "I have no time for petty truces. Ready yourself, Lindi!",
    "I will think about your offer. Until then, Lindi.",
    // 8: beaten.
    "You are strong... Very well. Take good care of my followers. They are yours now.",
    // 9 to 12: later visits.
    "You came back. Will you defeat Tak for my alliance and my treasure?",
    "Tak still rules his island. Come back when he is beaten, and my gift is yours.",
    "Tak is beaten at last! My followers can rest easy. Here, as I promised: my treasure.",
    "Lindi, I made a truce with Tak as well. I am afraid our alliance ends here. Defend yourself!",
    // 13 to 17: after Tak fell first.
    "You beat Tak! Thank you, $name. Let us make a truce, and take this precious item as my thanks.",
    "Have you decided, $name? Will you accept my alliance and my gift?",
    "I accept, Lindi. Thank you for the gift!",
    "A truce means nothing to me now. Defend yourself, Lindi!",
    "Let me think it over a little longer.",
};

Scene3::Scene3() {
    // The backdrop is painted and the music started in the constructor, so both are in place
    // before startScene opens any talk.
    MainMenu::drawBackground(graphics(), {0, 0, 9});
    Main::playBGM("Cutscene4");
}

void Scene3::acceptOtherTruce() {
    // Called when Tak's truce is accepted; what happens to a truce with Lindi is left to Truce.
    Truce::acceptOtherTruce(Truce::lindi());
}

void Scene3::startScene() {
    // All of the confrontation's flow, including which opening the state selects, happens inside
    // Truce::start.
    Truce::start(Truce::lindi());
}

}  // namespace ysmar::cutscenes

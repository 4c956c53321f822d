/*
 * Runs Death's boss encounter at its door and, in a second instance of the same class, the rival's
 * talk and the ending. Part one is an Encounter built from SETUP, with dialog[0] to dialog[6] as
 * its talk. After the win, continuation shows Death's defeated line, and when that box closes a
 * mosaic swaps in a new Scene20 with part2 set. That instance skips the encounter's init, plays
 * dialog[8] to dialog[11], then adds story progress 15, shows "The End" and the credits, and
 * leaves the area.
 */
#include "cutscenes/Scene20.h"

#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "ui/BounceWriter.h"

namespace ysmar::cutscenes {

const std::array<std::string, 12> Scene20::dialog = {
    // 0 to 6: at the door.
    "They say Death keeps a portal to every planet of every god. I have come to see it.",
    "An immortal, here? What could one who never dies want with my door?",
    "I am $name, the Overgod of this world.",
    "Overgod or not, I know little of the living, and care for them even less.",
    "Then I will ask you again. Open the door for me.",
    "The door is for Death alone. No god has ever walked through it.",
    "Then I will prove that I am strong enough to be the first!",
    // 7: beaten.
    "Defeated... by one of the living. I am disappointed in myself. The door is yours.",
    // 8 to 11: the rival arrives.
    "$name! You beat me to this place again? I came as fast as I could!",
    "I had to persuade Death all by myself. It was not easy, $rival.",
    "You were not going to go through without telling me, were you?",
    "Of course not. You can even choose where we go first!",
};

// Death fights with six followers at levels 33 to 35, all with melee 20 and ranged 41; location
// and label are passed to Encounter as written.
const Encounter::Setup Scene20::SETUP = {
    .backdrop = 16,
    .darkened = false,
    .opponent = DEATH,
    .opponentFirst = false,
    .alignment = 1,
    .location = -1,
    .label = "death",
    .team = {
        {.species = 126, .level = 34, .melee = 20, .ranged = 41},
        {.species = 125, .level = 34, .melee = 20, .ranged = 41},
        {.species = 127, .level = 35, .melee = 20, .ranged = 41},
        {.species = 97, .level = 33, .melee = 20, .ranged = 41},
        {.species = 101, .level = 33, .melee = 20, .ranged = 41},
        {.species = 124, .level = 33, .melee = 20, .ranged = 41},
    },
};

// Both parts pass a null second argument to Encounter; only part2 tells the two runs apart.
Scene20::Scene20(std::shared_ptr<world::Area> area, bool part2) : Encounter(std::move(area), nullptr), part2(part2) {}

std::shared_ptr<Scene20> Scene20::create(std::shared_ptr<world::Area> area, bool part2) {
    return make<Scene20>(std::move(area), part2);
}

void Scene20::drawBackdrop() {
    MainMenu::drawBackground(graphics(), {0, 0, 16});
}

std::vector<std::string> Scene20::lines() const {
    // The end iterator at begin() + 7 is exclusive, so only dialog[0] to dialog[6] are returned;
    // dialog[7] is kept for continuation.
    return {dialog.begin(), dialog.begin() + 7};
}

void Scene20::init(platform::Event& e) {
    // Part one is an ordinary encounter, so the base init does all its setup.
    if (!part2) {
        Encounter::init(e);
        return;
    }
    // Part two skips Encounter::init, so it has to remove its own ADDED_TO_STAGE listener here.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Scene20::init);
    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    // The chain is built back to front. Each nextTalk wraps the handler made before it, so the
    // rival's dialog[8] opens first, then the lines alternate player, rival, player, and the close
    // of dialog[11] runs _endGame.
    auto h = Scene1::nextTalk(p, dialog[11], &Scene20::_endGame);
    h = Scene1::nextTalk(r, dialog[10], h);
    h = Scene1::nextTalk(p, dialog[9], h);
    Main::openMenuLater(Scene1::talk(r, dialog[8], h));
}

std::function<void()> Scene20::continuation() {
    // The encounter is gone with its view by then: Death's last line needs only the area.
    auto where = area;
    // The lambda copies the shared_ptr, so the area stays alive after the encounter is gone, until
    // Death's last box closes and toPart2 needs it.
    return [where] {
        Main::openMenuLater(
            Scene1::talk(DEATH, dialog[7], [where](ui::DialogBox& box) { return toPart2(where, box); }));
    };
}

bool Scene20::startPart2(ui::DialogBox& box) {
    return toPart2(area, box);
}

// toPart2 is static, so both startPart2 and the instance-free lambda in continuation can reach
// part two; the mosaic starts before the new view replaces the current one.
bool Scene20::toPart2(const std::shared_ptr<world::Area>& area, ui::DialogBox& box) {
    return Scene1::afterSlideOut([area] {
        transition::Mosaic::start();
        Main::instance->setView(Scene20::create(area, true), false);
    })(box);
}

bool Scene20::_endGame(ui::DialogBox& box) {
    // Waits for the last box to slide out before the ending, so "The End" does not appear over a
    // closing box.
    return Scene1::afterSlideOut([] { endGame(); })(box);
}

void Scene20::endGame() {
    // The progress is recorded first, so it is saved even when there is no view to show "The End"
    // in.
    map::MapPoint::addProgress(15);
    // Without a Main instance and its inner view nothing is drawn, and credits never runs from
    // here.
    if (Main::instance && Main::instance->inner) {
        // Scene20::credits is passed to the writer as its follow-up.
        Main::instance->inner->addChild(ui::BounceWriter::create(0xFFFFFF, 20, "The End", 90, 102, 48, 6, &Scene20::credits));
    }
}

void Scene20::credits() {
    // Leaves the area only after the credits have finished.
    Main::showCredits([] { Main::instance->leaveArea(); });
}

}  // namespace ysmar::cutscenes

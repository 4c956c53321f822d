/*
 * Plays the tournament as three views of this class, each swapped in through a mosaic. Part 0 runs
 * the opening and the Boudri fight. Part 1 runs the final against the rival after a chance to
 * rearrange followers. Part 2 runs the appointment and the celebration, ending in
 * Scene20::endGame. Handlers chain each part's boxes, each opening the next once the closing one
 * slides out; those that reach the view hold it weakly.
 */
#include "cutscenes/Scene19.h"

#include "cutscenes/DialogBackground.h"
#include "cutscenes/FadeInOut.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene20.h"
#include "map/MapConfrontation.h"
#include "model/Follower.h"
#include "screens/FollowerManager.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "world/Lights.h"

#include <algorithm>

namespace ysmar::cutscenes {

using ui::DialogBox;

// Lines are read by fixed number in the handlers and in cheers, so inserting one shifts every
// later reference.
const std::array<std::string, 27> Scene19::dialog = {
    // 0: the opening.
    "Gods and immortals, welcome to the tournament! Its winner will be the next Overgod. Let "
    "the first fight begin!",
    // 1 and 2: Boudri beaten.
    "Ha! What a fight! That was the most fun I have had in ages. Win the next one for me!",
    "Thanks, Boudri. I will do my best!",
    // 3 to 5: the final.
    "So it comes down to us, $rival. After this battle, one of us will be Overgod.",
    "I have waited for this since the Academy. I will go all out, $name!",
    "So will I. I will not hold back either!",
    // 6 to 10: the rival beaten.
    "You did it, $name. You are the next Overgod.",
    "I did it... It does not feel real yet.",
    "You beat me fair and square. You have come a long way since graduation.",
    "You will always be right at my heels, won't you?",
    "Of course. Somebody has to keep you honest.",
    // 11 and 12: the appointment.
    "Gods and immortals of this world! I present to you your new Overgod: $name!",
    "Thank you all. I look forward to working with every one of you.",
    // 13 to 19: the celebration.
    "Congratulations, $name! I always knew there was something special about you.",
    "Well, I never saw that coming. Congratulations anyway, Overgod!",
    "Phew. Now that you are in charge, maybe I can finally get some sleep.",
    "The little god who could not tell fire from water is Overgod. How amusing!",
    "Congratulations! Come, dance with us. This calls for a party!",
    "Ha! You earned it, my friend. Now where is the music?",
    "I was wrong about you, $name. You will make a fine Overgod.",
    // 20 to 26: the Head and the rival.
    "I am so proud of you. My own grandchild, the Overgod!",
    "So, Overgod. Will you be too busy for your old rival now?",
    "Never. But one planet is not enough for me. There are so many more out there.",
    "Thinking big already? Tell me about your plans before you run off.",
    "I will. You will be the first to know.",
    "You had better. I will be watching you, Overgod.",
    "Let us keep in touch, $rival. This is only the beginning!",
};

const std::array<Scene19::Cheer, 7> Scene19::cheers = {{
    {13, 13, 9}, {14, 14, 8}, {15, 16, -9}, {16, 19, 11}, {17, 20, 12}, {18, 24, -1}, {19, 26, 13}}};

Scene19::Scene19(int part) : part(part) {
    MainMenu::drawBackground(graphics(), {0, 0, 15});
    Main::playBGM("Cutscene11");
}

void Scene19::startScene() {
    switch (part) {
        case 0:
            // Part 0: the Head's opening, whose close starts the Boudri fight.
            Main::openMenuLater(Scene1::talk(HEAD, dialog[0], &Scene19::startBattle1));
            break;
        case 1: {
            const int p = Scene1::playerSpeaker();
            auto h = Scene1::nextTalk(p, dialog[5], &Scene19::selectParty);
            h = Scene1::nextTalk(Scene1::rivalSpeaker(), dialog[4], h);
            Main::openMenuLater(Scene1::talk(p, dialog[3], h));
            break;
        }
        case 2: {
            std::weak_ptr<Scene19> weak = std::static_pointer_cast<Scene19>(shared_from_this());
            auto party = [weak](DialogBox& box) {
                auto self = weak.lock();
                return self ? self->startParty(box) : true;
            };
            Main::openMenuLater(
                Scene1::talk(HEAD, dialog[11], Scene1::nextTalk(Scene1::playerSpeaker(), dialog[12], party)));
            break;
        }
        // Any part other than 0, 1 or 2 draws the backdrop and plays music but opens no box.
        default:
            break;
    }
}

bool Scene19::startBattle1(DialogBox& box) {
    // After the fight, the box from endBattle1 is queued; its lines end in part2.
    return Scene1::afterSlideOut(
        [] { map::MapConfrontation::boudri_fight([] { Main::openMenuLater(endBattle1()); }); })(box);
}

std::shared_ptr<DialogBox> Scene19::endBattle1() {
    return Scene1::talk(BOUDRI, dialog[1], Scene1::nextTalk(Scene1::playerSpeaker(), dialog[2], &Scene19::part2));
}

bool Scene19::part2(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        transition::Mosaic::start();
        Main::instance->setView(std::make_shared<Scene19>(1), false);
    })(box);
}

bool Scene19::selectParty(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // A plain message before the final; its close opens the party screen through
        // choose_followers.
        Main::openMenuLater(ui::Window::create<DialogBox>(
            "You may swap active & reserve\nfollowers before your fight.", &Scene19::choose_followers, true, 0, 30, 2));
    })(box);
}

bool Scene19::choose_followers(DialogBox& box) {
    return Scene1::afterSlideOut([] { openPartyScreen(); })(box);
}

void Scene19::openPartyScreen(bool rosterOpen) {
    // Someone can fight when a slot holds a follower with hp above 0; empty slots don't count.
    auto standing = [](const Main::FollowerList& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& f) { return f && f->hp > 0; });
    };
    // The default check would end the game when nobody who can fight is left among the active
    // followers and the reserves: here the player gets the screen again instead.
    auto update = [standing](const Main::FollowerList& team) {
        // Example: every active follower at 0 hp but one reserve at 5 hp passes, and
        // setActiveSwap's result is returned. With no one standing in either list, the team is
        // stored with setActive and false is returned. A message is also queued whose close
        // reopens the screen with the roster open.
        if (standing(team) || standing(Main::player_reserves)) {
            return Main::setActiveSwap(team);
        }
        Main::setActive(team);
        Main::openMenuLater(ui::Window::create<DialogBox>(
            "Choose followers who can fight\nbefore the final.", [](DialogBox& b) {
                return Scene1::afterSlideOut([] { openPartyScreen(true); })(b);
            },
            true, 0, 30, 2));
        return false;
    };
    // startBattle2 and update are handed to the follower screen together with the team, the
    // reserves, the whole list and the labels; the screen decides when each runs.
    Main::openMenuLater(ui::Window::create<ui::FollowerManager>(Main::player_team, Main::player_reserves,
                                                                Main::player_list, rosterOpen, "Other Followers:",
                                                                &Scene19::startBattle2, "Active Followers:", update));
}

void Scene19::startBattle2() {
    map::MapConfrontation::rival_fight([] { Main::openMenuLater(endBattle2()); });
}

std::shared_ptr<DialogBox> Scene19::endBattle2() {
    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    // Built backwards: rival 6, player 7, rival 8, player 9, rival 10, then part3 into the part-2
    // view.
    auto h = Scene1::nextTalk(r, dialog[10], &Scene19::part3);
    h = Scene1::nextTalk(p, dialog[9], h);
    h = Scene1::nextTalk(r, dialog[8], h);
    h = Scene1::nextTalk(p, dialog[7], h);
    return Scene1::talk(r, dialog[6], h);
}

bool Scene19::part3(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        transition::Mosaic::start();
        Main::instance->setView(std::make_shared<Scene19>(2), false);
    })(box);
}

std::shared_ptr<DialogBox> Scene19::talkBG(int speaker, int picture, const std::string& text, DialogBox::Handler onClose) {
    auto box = Scene1::talk(speaker, text, std::move(onClose));
    // The picture goes in at index 0, below every other child of the view, and is created with the
    // box it belongs to.
    addChildAt(DialogBackground::create(picture, box), 0);
    return box;
}

DialogBox::Handler Scene19::nextTalkBG(int speaker, int picture, const std::string& text, DialogBox::Handler onClose) {
    std::weak_ptr<Scene19> weak = std::static_pointer_cast<Scene19>(shared_from_this());
    // Copies speaker, picture, text and onClose. If the view is gone by the time the box slides
    // out, no box opens.
    return Scene1::afterSlideOut([weak, speaker, picture, text, onClose] {
        if (auto self = weak.lock()) {
            Main::openMenuLater(self->talkBG(speaker, picture, text, onClose));
        }
    });
}

bool Scene19::startParty(DialogBox& box) {
    std::weak_ptr<Scene19> weak = std::static_pointer_cast<Scene19>(shared_from_this());
    return Scene1::afterSlideOut([weak] {
        if (auto self = weak.lock()) {
            self->celebrate();
        }
    })(box);
}

void Scene19::celebrate() {
    // playCutsceneLoop is passed as the end callback of Cutscene12, switching to its loop track.
    Main::playBGM("Cutscene12", 0, &Scene19::playCutsceneLoop);
    auto lights = std::make_shared<platform::Sprite>();
    // The lights sit in their own sprite, added above the background pictures that talkBG later
    // inserts at index 0; FadeInOut then runs on that sprite.
    lights->addChild(std::make_shared<world::Lights>(-3, 0.35));
    addChild(lights);
    FadeInOut::start(lights, true, false);

    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    // Lines 20 to 26 follow each other at once; each pictured line waits for the last to slide out.
    DialogBox::Handler h = Scene1::nextTalk(p, dialog[26], &Scene19::endScene);
    for (int line = 25; line >= 21; --line) {
        // Odd lines go to the rival and even ones to the player: 21, 23 and 25 to the rival, 22
        // and 24 to the player, and 26 to the player before endScene.
        h = Scene1::nextTalk(line % 2 == 1 ? r : p, dialog[static_cast<std::size_t>(line)], h);
    }
    h = Scene1::nextTalk(HEAD, dialog[20], h);
    // k runs from 6 down to 1 and the loop ends when k reaches 0, so the unsigned counter never
    // wraps; entry 0 is opened directly below.
    for (std::size_t k = cheers.size() - 1; k >= 1; --k) {
        const Cheer& c = cheers[k];
        h = nextTalkBG(c.speaker, c.picture, dialog[static_cast<std::size_t>(c.line)], h);
    }
    const Cheer& first = cheers[0];
    Main::openMenuLater(talkBG(first.speaker, first.picture, dialog[static_cast<std::size_t>(first.line)], h));
}

bool Scene19::endScene(DialogBox& box) {
    // The final box's slide-out hands over to Scene20::endGame.
    return Scene1::afterSlideOut([] { Scene20::endGame(); })(box);
}

void Scene19::playCutsceneLoop() {
    // Started when Cutscene12 ends, with no end callback of its own.
    Main::playBGM("Cutscene12_loop");
}

}  // namespace ysmar::cutscenes

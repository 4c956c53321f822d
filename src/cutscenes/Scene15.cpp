#include "cutscenes/Scene15.h"

#include "cutscenes/Darkness.h"
#include "cutscenes/FadeInOut.h"
#include "cutscenes/ShakeFlash.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

namespace ysmar::cutscenes {

using platform::Event;
using ui::DialogBox;

namespace {

// Passed as the placement argument of every talk and nextTalk here, so all boxes of both parts
// share it.
constexpr int CENTRE = 1;

Scene15::Box centred(int speaker, const std::string& text, Scene15::Handler onClose) {
    return Scene1::talk(speaker, text, std::move(onClose), CENTRE);
}

// A step that opens its box once the closing box has slid out, with a darkness of
// (colour, fade-in frames) behind the portrait, or none for colour 0.
Scene15::Handler darkStep(int speaker, const std::string& text, Scene15::Handler onClose, std::uint32_t colour,
                          int fadeIn) {
    // The copy-capturing lambda keeps its own copies of text and onClose, so the step outlives the
    // caller's arguments.
    return Scene1::afterSlideOut([=] {
        auto box = centred(speaker, text, onClose);
        if (colour != 0) {
            // fadeIn goes in negated: showDarknessSt's 48 becomes -48, and the other two steps
            // pass 0.
            box->addChild(Darkness::create(0.15, colour, -fadeIn));
        }
        Main::openMenuLater(box);
    });
}

}  // namespace

// Lines are read by fixed number in startScene, defeatAia and aiaDefeated, so inserting one shifts
// every later reference.
const std::array<std::string, 33> Scene15::dialog = {
    // 0 to 10: the confrontation.
    "Aia! I know you murdered the Overgod!",
    "And who are you to question me? I owe you no explanation.",
    "I have a rival too, but I would never kill for a title!",
    "Eight hundred years I stood second to him. Eight hundred years as number two!",
    "You were an Upper god, with power and privilege. Was that not enough?",
    "The day he turned friendly and kind to me, something in me broke.",
    "You broke the first precept, and it tore the astral plane!",
    "I care only for Aberos. As its Overgod, I will watch over it as he never did.",
    "You must atone for what you did. You can never be Overgod!",
    "Liar! I will be the best Overgod that Aberos has ever had!",
    "Then let a duel decide it!",
    // 11 to 17: Aia's last attack.
    "Beaten by a lesser god? Never! I will not accept it. Prepare for your end!",
    "Wait! You have already lost!",
    "If I must kill a second time, so be it!",
    "Stop right there, Aia!",
    "$rival? What are you doing?",
    "Saving your life, number 2. Now step back!",
    "$rival, no! Do not do it!",
    // 18: the cry.
    "AAAAAAAAAAAAAAAAAAAAAAH!!!",
    // 19 to 32: the Academy Head arrives.
    "What... what happened?",
    "I sealed Aia's power. It came at a price, though.",
    "I sensed forbidden power here. What is going on?",
    "Headmaster... It was me.",
    "What do you mean, $rival?",
    "Aia killed the Overgod. I sealed her power with forbidden magic.",
    "Forbidden magic! $rival, you know the punishment: banishment to the astral plane!",
    "I... I know.",
    "Wait, Headmaster! $rival did it for me!",
    "I cannot leave forbidden magic unpunished, $name.",
    "Aia would have killed me, and torn the astral plane a second time!",
    "I see... Then $rival kept that from happening.",
    "Please, Grandfather. Pardon $rival!",
    "Very well. $rival, you are pardoned. And for defeating Aia, I promote you both to Upper gods!",
};

Scene15::Scene15(bool part2) : part2(part2) {
    MainMenu::drawBackground(graphics(), {0, 0, 14});
    // Part one plays Cutscene9; the part-two view built by endBattle plays Boss.
    Main::playBGM(part2 ? "Boss" : "Cutscene9");
}

Scene15::~Scene15() {
    // Removes the frame counter that endScene may have left running on this view.
    removeEventListener(Event::ENTER_FRAME, this, &Scene15::waitForJingle);
}

void Scene15::confront() {
    Main::playSFX("charge");
    transition::Mosaic::start();
    Main::instance->setView(std::make_shared<Scene15>(), false);
}

void Scene15::startScene() {
    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    if (!part2) {
        Handler h = &Scene15::startBattle;
        for (int i = 10; i > 0; --i) {
            h = Scene1::nextTalk(i % 2 == 0 ? p : AIA, dialog[std::size_t(i)], h, CENTRE);
        }
        Main::openMenuLater(centred(p, dialog[0], h));
        return;
    }
    Handler h = Scene1::nextTalk(p, dialog[17], &Scene15::defeatAia, CENTRE);
    h = showDarkness2(r, dialog[16], h);
    h = Scene1::nextTalk(p, dialog[15], h, CENTRE);
    h = showDarknessSt(r, dialog[14], h);
    h = showDarkness(AIA, dialog[13], h);
    h = nextTalkSFX(p, dialog[12], h);
    Main::openMenuLater(startDarkness(AIA, dialog[11], h));
}

bool Scene15::startBattle(DialogBox& box) {
    // afterSlideOut builds a handler, which is applied to the closing box at once; the fight's end
    // calls endBattle.
    return Scene1::afterSlideOut([] { map::MapConfrontation::aia_fight(&Scene15::endBattle); })(box);
}

void Scene15::endBattle() {
    transition::Mosaic::start();
    Main::instance->setView(std::make_shared<Scene15>(true), false);
}

Scene15::Box Scene15::startDarkness(int speaker, const std::string& text, Handler onClose) {
    // Stored in the static sfx so that nextTalkSFX can mute it and defeatAia can stop it; the same
    // channel is handed to the darkness.
    sfx = Main::playSFX("ghost", 1073741823);
    auto box = centred(speaker, text, std::move(onClose));
    box->addChild(Darkness::create(0.15, 0x300060, -96, sfx));
    return box;
}

Scene15::Handler Scene15::nextTalkSFX(int speaker, const std::string& text, Handler onClose) {
    return Scene1::afterSlideOut([=] {
        // sfx is empty if startDarkness never ran. The channel is only muted here and is stopped
        // later in defeatAia.
        if (sfx) {
            sfx->setVolume(0);
        }
        Main::openMenuLater(centred(speaker, text, onClose));
    });
}

Scene15::Handler Scene15::showDarkness(int speaker, const std::string& text, Handler onClose) {
    return darkStep(speaker, text, std::move(onClose), 0x300060, 0);
}

Scene15::Handler Scene15::showDarknessSt(int speaker, const std::string& text, Handler onClose) {
    return darkStep(speaker, text, std::move(onClose), 0x3060, 48);
}

Scene15::Handler Scene15::showDarkness2(int speaker, const std::string& text, Handler onClose) {
    return darkStep(speaker, text, std::move(onClose), 0x3060, 0);
}

bool Scene15::defeatAia(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        if (sfx) {
            sfx->stop();
        }
        auto cry = centred(AIA, dialog[18], &Scene15::aiaDefeated);
        // Added straight to Main's inner layer, the one passed to ShakeFlash below, rather than
        // queued with openMenuLater.
        Main::instance->inner->addChild(cry);
        // A new sprite each time, kept in the static flash so that endShake, called with no
        // arguments, can reach it.
        flash = std::make_shared<platform::Sprite>();
        ShakeFlash::start(Main::instance->inner, 48, 10, &Scene15::endShake, flash);
        // Busy until the flash closes every window: nothing closes the cry before that.
        Main::pause(nullptr);
        Main::playSFX("earthquake");
    })(box);
}

void Scene15::endShake() {
    // Nothing to show if defeatAia has not made a flash.
    if (!flash) {
        return;
    }
    flash->setVisible(true);
    Main::playSFX("magic");
    FadeInOut::start(flash, true);
}

bool Scene15::aiaDefeated(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        const int p = Scene1::playerSpeaker();
        const int r = Scene1::rivalSpeaker();
        const std::array<int, 14> speakers = {p, r, HEAD, r, HEAD, r, HEAD, r, p, HEAD, p, HEAD, p, HEAD};
        Handler h = &Scene15::endScene;
        for (int i = 13; i > 0; --i) {
            h = Scene1::nextTalk(speakers[std::size_t(i)], dialog[std::size_t(19 + i)], h, CENTRE);
        }
        Main::openMenuLater(centred(p, dialog[19], h));
    })(box);
}

bool Scene15::endScene(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // The story moves on when the jingle has played once; a request the music ignores
        // (a fade still running, the jingle already on) goes on at once, and a jingle that
        // never reports its end (no audio device, a missing file) is waited for only so long.
        waitingForJingle_ = true;
        // Read before the playBGM call below, so it reflects the music as it was before the
        // request.
        const bool busy = Main::fade_music || Main::cur_bgm == std::optional<std::string>("Victory");
        Main::playBGM("Victory", 0, &Scene15::exit);
        if (busy) {
            // The jingle's end may call exit again later; the flag that this call clears makes
            // those later calls return at once.
            exit();
            return;
        }
        // If the current view is not a Scene15, no timeout is set and only the jingle's end calls
        // exit.
        if (auto scene = std::dynamic_pointer_cast<Scene15>(Main::instance->getView())) {
            scene->jingleWait_ = 0;
            scene->addEventListener(Event::ENTER_FRAME, scene.get(), &Scene15::waitForJingle);
        }
    })(box);
}

void Scene15::waitForJingle(Event&) {
    // Counts ENTER_FRAME events: the 240th removes the listener and calls exit, which does nothing
    // if the jingle's end already cleared the flag.
    if (++jingleWait_ >= JINGLE_WAIT) {
        removeEventListener(Event::ENTER_FRAME, this, &Scene15::waitForJingle);
        exit();
    }
}

void Scene15::exit() {
    // Whichever comes first of the jingle's end, the busy case and the frame timeout does the
    // work; the rest return here.
    if (!waitingForJingle_) {
        return;
    }
    waitingForJingle_ = false;
    // Records stage 11, then leaves the area with true, which the header describes as an autosave.
    map::MapPoint::addProgress(STAGE);
    Main::instance->leaveArea(true);
}

}  // namespace ysmar::cutscenes

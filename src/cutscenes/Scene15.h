#pragma once

#include "cutscenes/Scene1.h"
#include "platform/SoundChannel.h"
#include "platform/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace ysmar::cutscenes {

// The confrontation with Aia, the Overgod's murderer, in the Lost Woods: the accusation and
// the fight (part one); then Aia's last attack, the rival's sealing in darkness, a shake and
// a white flash, and the Academy Head's pardon (part two, a new scene of the same class),
// ending on the map at story stage 11. Every box sits in the middle of the screen.
class Scene15 : public Scene {
public:
    using Box = Scene1::Box;
    using Handler = Scene1::Handler;

    static constexpr int AIA = 27;
    static constexpr int HEAD = 12;
    static constexpr int STAGE = 11;
    // The longest the end waits for the victory jingle to finish: the story goes on even
    // when the jingle never reports its end (no audio device, a missing file).
    static constexpr int JINGLE_WAIT = 240;
    static const std::array<std::string, 33> dialog;

    // The looping ghost sound of the sealing, and the white flash of the last shake.
    static inline std::shared_ptr<platform::SoundChannel> sfx;
    static inline std::shared_ptr<platform::Sprite> flash;

    const bool part2;

    explicit Scene15(bool part2 = false);
    ~Scene15() override;

    // The woods' statue: the "charge" sound, a mosaic and part one.
    static void confront();

    // The box of line 18 goes straight on the view's layer, the screen shakes and flashes,
    // and no input reaches the box until the flash closes every window.
    static bool defeatAia(ui::DialogBox& box);
    // A box with the ghost sound and a darkness fading in with it (the caller opens it).
    static Box startDarkness(int speaker, const std::string& text, Handler onClose);
    // The steps of part two, each run once the closing box has slid out.
    static Handler nextTalkSFX(int speaker, const std::string& text, Handler onClose);
    static Handler showDarkness(int speaker, const std::string& text, Handler onClose);
    static Handler showDarknessSt(int speaker, const std::string& text, Handler onClose);
    static Handler showDarkness2(int speaker, const std::string& text, Handler onClose);

    static bool startBattle(ui::DialogBox& box);
    static bool aiaDefeated(ui::DialogBox& box);
    static bool endScene(ui::DialogBox& box);
    // The fight won: part two.
    static void endBattle();
    // The shake is over: the white flash.
    static void endShake();
    // Back to the map at the next story stage, with an autosave; once.
    static void exit();

protected:
    void startScene() override;
    // Counts the frames the end has waited for the jingle.
    void waitForJingle(platform::Event& e);

    int jingleWait_ = 0;
    static inline bool waitingForJingle_ = false;
};

}  // namespace ysmar::cutscenes

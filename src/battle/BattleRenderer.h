#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

namespace ysmar {

class Battle;
class Follower;
class FollowerRenderer;
class ManaSlider;
class SpellButtons;
class Ysmar;

namespace skill {
class Skill;
class Spell;
}  // namespace skill

namespace ui {
class BounceWriter;
class DialogBox;
}  // namespace ui

namespace world {
class Snow;
}

// The view shown while a fight runs. It owns the fight's clock (one tick every FRAME_RATE
// frames), keeps one figure per follower in two team layers, holds the control panel `ui`
// (mana slider, mode button, hotbar), runs the deferred displays `handlers`, plays at most
// one battle sound per frame (the request of highest priority), shows the result and calls
// the starter's end function once the result text has gone. The first fights of a new game
// also run the battle tutorial from here.
class BattleRenderer : public platform::Sprite {
public:
    // Frames per battle tick; the battle-speed option sets it.
    static inline int FRAME_RATE = 36;
    static constexpr int MIN_FR = 16;
    // What the player is told when neither side can fight on.
    static constexpr const char* STUCK_TEXT = "Neither side can fight on! Use an item or a spell, or run.";
    static constexpr int MAX_FR = 48;

    // Battle locations, which are also the picture ids of their backgrounds.
    static constexpr int FIELD = 0;
    static constexpr int CAVE = 1;
    static constexpr int DUNGEON = 2;
    static constexpr int BEACH = 3;
    static constexpr int WOODS = 4;
    static constexpr int BOG = 5;
    static constexpr int TOMB = 6;
    static constexpr int ICE = 7;
    static constexpr int VOLCANO = 8;
    static constexpr int SKY = 9;
    static constexpr int N_LOC = 10;

    // The background pictures, cut once and kept for the whole run, and the one snowfall
    // every icy fight shares.
    static inline std::shared_ptr<platform::BitmapData> background_img;
    static inline std::shared_ptr<platform::Tilesheet> backgrounds;
    static inline std::shared_ptr<world::Snow> snow;

    std::shared_ptr<Battle> battle;
    int frame = -1;
    std::shared_ptr<platform::Sprite> team1;
    std::shared_ptr<platform::Sprite> team2;
    // 0 running; 1 paused; 2 clock stopped by the tutorial while the controls stay usable.
    int paused = 0;
    std::shared_ptr<platform::Sprite> ui;
    std::shared_ptr<ManaSlider> slider;
    std::shared_ptr<SpellButtons> spells;
    std::function<void()> onEnd;
    std::vector<std::function<void()>> handlers;
    std::shared_ptr<ui::BounceWriter> writer;
    // The notice of a fight nobody can fight on, while it is shown.
    std::shared_ptr<ui::DialogBox> stuckNotice;
    std::string sfx;
    int priority = -1;

    // Build the screen with create(): the layers, location and panel are added once it is
    // owned.
    BattleRenderer(std::shared_ptr<Battle> battle, int location, std::function<void()> onEnd);
    ~BattleRenderer() override;
    static std::shared_ptr<BattleRenderer> create(std::shared_ptr<Battle> battle, int location,
                                                  std::function<void()> onEnd);

    // The current view when it is the battle screen of this fight, else null.
    static std::shared_ptr<BattleRenderer> current(const Battle& battle);
    // The current view when it is a battle screen, else null.
    static std::shared_ptr<BattleRenderer> current();

    virtual void pause() { paused = 1; }
    virtual void unpause() { paused = 0; }
    // True only while paused by a window (not while the tutorial holds the clock).
    virtual bool isPaused() const { return paused == 1; }

    // The battle tutorial's steps.
    virtual void continueHelp1();
    virtual void continueHelp2();
    virtual void continueHelp3();
    virtual void continueHelp4();
    virtual void continueHelp5();
    virtual void continueHelp6();
    // Called at every cast of Convert; the first while the tutorial waits for it goes on.
    virtual void onConvert();
    virtual bool _tmp(ui::DialogBox& box);
    virtual bool continueHelp7();
    // The count-in after the tutorial: "Ready?", then "Go!", then the fight resumes.
    virtual void ready();
    virtual void go();

    // Queues the display of a follower's skill (icon and animation on its figure).
    void showSkill(std::vector<std::shared_ptr<Follower>>& team, int index, const skill::Skill& skill,
                   const std::shared_ptr<Follower>& target);
    // Queues the display of the player's own spell; another god's goes through showSpell.
    void showSpellAnimf(const skill::Spell& spell, Ysmar& god, const std::shared_ptr<Follower>& target);
    // Queues the display of the opposing god's spell.
    void showSpell(const skill::Spell& spell, const std::shared_ptr<Follower>& target);
    // Keeps the request when its priority is strictly above the kept one; the next frame
    // plays it once.
    void playSFX(const std::string& name, int priority);
    virtual void playVictoryLoop();
    int frameRate() const;
    // How far the clock is towards the next tick.
    double getFraction() const;
    // Runs the spell's animation at once on the target's figure.
    static void showSpellAnim(const skill::Spell& spell, Ysmar& god,
                              const std::shared_ptr<FollowerRenderer>& target);
    // The first figure of the layer that shows that very follower, or null.
    static std::shared_ptr<FollowerRenderer> getRenderer(const platform::Sprite& layer,
                                                         const Follower* follower);
    static int getIndex(const std::vector<std::shared_ptr<Follower>>& list, const Follower* follower);

    // The background sheet (loaded and cut on first use).
    static const std::shared_ptr<platform::BitmapData>& getBackgroundImage();
    // Draws background picture `index` with its top-left corner at (x + 0.5, y + 0.5).
    static void drawBackground(platform::Graphics& graphics, int index, double x = 0, double y = 0);
    // Draws a location's picture into the sprite and adds its ambient effect.
    static void setLocation(platform::Sprite& sprite, int location);
    // The shared snowfall, back at (0, 0).
    static std::shared_ptr<world::Snow> getSnow();
    // Cuts the background sheet out of an image (the layout every picture id relies on).
    static std::shared_ptr<platform::Tilesheet> cutBackgrounds(const std::shared_ptr<platform::BitmapData>& image);

    void init(platform::Event&);
    void destroy(platform::Event&);
    // One frame: clock, figures in step with the teams, controls, the deferred displays,
    // the chosen sound.
    virtual void enter_frame(platform::Event&);

private:
    void build(int location);
    void showResult();
    // Shows the notice while the fight is stuck and takes it away once it is not.
    void updateStuckNotice();
    void syncLayer(platform::Sprite& layer, std::vector<std::shared_ptr<Follower>>& team, bool first);
    void startHelp();
    void convertOutOfReach();
    std::shared_ptr<BattleRenderer> self();
    // A call of the step on this screen for as long as the screen exists.
    std::function<void()> then(void (BattleRenderer::*step)());
    // Runs the spell's animation on the target's figure (nothing when it has none).
    void runSpellAnim(const skill::Spell& spell, const std::shared_ptr<Ysmar>& god,
                      const std::shared_ptr<Follower>& target);
    void queueSpellAnim(const skill::Spell& spell, const std::shared_ptr<Ysmar>& god,
                        const std::shared_ptr<Follower>& target);
};

}  // namespace ysmar

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

namespace ysmar {

class Battle;
class Follower;
class FollowerRenderer;
class Ysmar;

namespace skill {
class Skill;
class Spell;
}  // namespace skill

// The view shown while a fight runs. It keeps one figure per follower in two team layers,
// the control panel `ui`, the queue of deferred displays `handlers`, and plays at most one
// battle sound per frame (the request of highest priority).
class BattleRenderer : public platform::Sprite {
public:
    // Frames per battle tick; the battle-speed option sets it.
    static inline int FRAME_RATE = 36;
    static constexpr int MIN_FR = 16;
    static constexpr int MAX_FR = 48;

    // The battle backgrounds ("data/backgrounds.png", cells of 320 by 160, row by row),
    // loaded at the first use.
    static const std::shared_ptr<platform::BitmapData>& getBackgroundImage();
    // Draws background `index` with its corner at (x + 0.5, y + 0.5).
    static void drawBackground(platform::Graphics& graphics, int index, double x = 0, double y = 0);
    static inline std::shared_ptr<platform::BitmapData> background_img;
    static inline std::shared_ptr<platform::Tilesheet> backgrounds;

    std::shared_ptr<Battle> battle;
    int frame = -1;
    std::shared_ptr<platform::Sprite> team1;
    std::shared_ptr<platform::Sprite> team2;
    int paused = 0;
    std::shared_ptr<platform::Sprite> ui;
    std::function<void()> onEnd;
    std::vector<std::function<void()>> handlers;
    std::string sfx;
    int priority = -1;

    // Build the screen with create(): the team layers are added once it is owned.
    BattleRenderer(std::shared_ptr<Battle> battle, int location, std::function<void()> onEnd);
    ~BattleRenderer() override;
    static std::shared_ptr<BattleRenderer> create(std::shared_ptr<Battle> battle, int location,
                                                  std::function<void()> onEnd);

    // The current view when it is the battle screen of this fight, else null.
    static std::shared_ptr<BattleRenderer> current(const Battle& battle);
    // The current view when it is a battle screen, else null.
    static std::shared_ptr<BattleRenderer> current();

    // Called after every conversion attempt (the tutorial listens for it).
    virtual void onConvert() {}
    // Queues the display of a follower's skill (icon and animation on its figure).
    void showSkill(std::vector<std::shared_ptr<Follower>>& team, int index, const skill::Skill& skill,
                   const std::shared_ptr<Follower>& target);
    // Queues the display of the opposing god's spell.
    void showSpell(const skill::Spell& spell, const std::shared_ptr<Follower>& target);
    // Keeps the request when its priority is strictly above the kept one; the next frame
    // plays it once.
    void playSFX(const std::string& name, int priority);
    int frameRate() const;
    // Runs the spell's animation at once on the target's figure.
    static void showSpellAnim(const skill::Spell& spell, Ysmar& god,
                              const std::shared_ptr<FollowerRenderer>& target);
    // The first figure of the layer that shows that very follower, or null.
    static std::shared_ptr<FollowerRenderer> getRenderer(const platform::Sprite& layer,
                                                         const Follower* follower);
    static int getIndex(const std::vector<std::shared_ptr<Follower>>& list, const Follower* follower);

    void init(platform::Event&);
    void destroy(platform::Event&);
    // One frame: figures in step with the teams, the deferred displays, the chosen sound.
    virtual void enter_frame(platform::Event&);

private:
    void syncLayer(platform::Sprite& layer, std::vector<std::shared_ptr<Follower>>& team, bool first);
};

}  // namespace ysmar

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Item.h"
#include "platform/Point.h"
#include "ui/DialogBox.h"
#include "world/Followers.h"

namespace ysmar {

class Follower;

// The effect of every item of the catalogue, by item id (the table behind Item::use_func):
// healing and stat growth, the story letters, the rope out of an area, the objects of
// forbidden magic, and the tools (planks, torches, buckets) that change a cell of the area
// through the placement prompt.
class ItemFunc {
public:
    static constexpr int COUNT = 26;
    static constexpr int ROPE = 6;
    static constexpr int LEVEL_LETTER = 18;
    static constexpr int STORY_LETTER = 19;
    static constexpr int PLANKS = 20;
    static constexpr int TORCHES = 23;
    static constexpr int EMPTY_BUCKET = 24;
    static constexpr int FULL_BUCKET = 25;
    // The catalogue tiles of the water a full bucket pours away (46) and what it leaves (45).
    static constexpr int POOL_TILE = 46;
    static constexpr int DRAINED_TILE = 45;

    // The 26 effects, index = item id.
    static std::vector<Item::UseFunc> table();
    // The placing function of a tool item (20, 23, 24 or 25), given the bump the prompt
    // passes on: the walker, the cell's x and y, and its cell word.
    static world::Followers::BumpHandler placeFunc(int id);

    // The texts of the letters and remarks.
    static std::string firstLetter();
    static std::string secondLetter();
    static const char* const OFFICE_REMARK;
    static const char* const FORBIDDEN_REMARK;
    static const char* toolMessage(int id);

    // The area being explored, as the rope and the tools use it.
    class AreaSite {
    public:
        virtual ~AreaSite() = default;
        virtual bool canUseRope() const = 0;
        // Where the party stands, in pixels (the walker's last child sprite).
        virtual platform::Point partyPosition() const = 0;
        // The cell to which a later return leads.
        virtual void setRope(int x, int y) = 0;
        // The cell word at cell (x, y); null off the area.
        virtual std::int32_t* cell(int x, int y) = 0;
        // Redraws the chunks after cell words changed.
        virtual void refreshChunks() = 0;
    };

    // What the effects use of the shell, the world, the map and the scenes. Each is a plain
    // function value so that the effects can run (and be tested) before or without the
    // subsystem behind it; links() gives the game's own connections.
    struct Links {
        // The area of the current view when it is an area view, else null.
        std::function<std::shared_ptr<AreaSite>()> currentArea;
        // The area shown by the view the walker walks in.
        std::function<std::shared_ptr<AreaSite>(const std::shared_ptr<world::Followers>&)> walkerArea;
        // Back to the overworld map (with or without the autosave).
        std::function<void(bool)> leaveArea;
        // Makes the team the active party and shows it in the area view.
        std::function<void(const std::vector<std::shared_ptr<Follower>>&)> setActive;
        // Raises the bestiary knowledge of a species to at least the level.
        std::function<void(int, int)> viewFollower;
        // The packed story progress, its stage steps and its flags.
        std::function<int()> progress;
        std::function<void(int)> addProgress;
        std::function<void(int, int)> setProgressFlag;
        // Shows a newly revealed map point at once when the overworld map is the view.
        std::function<void(int)> showMapPoint;
        // Dialogue: a plain box with "$name" replaced, a box with a speaker's portrait, and a
        // close handler that opens such a box.
        std::function<std::shared_ptr<ui::DialogBox>(const std::string&, ui::DialogBox::Handler)> createDialog;
        std::function<std::shared_ptr<ui::DialogBox>(int, const std::string&, ui::DialogBox::Handler)> talk;
        std::function<ui::DialogBox::Handler(int, const std::string&, ui::DialogBox::Handler)> nextTalk;
    };
    static Links defaultLinks();
    static Links& links();

private:
    static bool rope();
    static bool levelLetter(Follower& f);
    static bool storyLetter();
    static bool forbiddenMagic(int flag, int point);
    static bool tool(int id);
    static bool healTeam(bool full);
    // A one-line centred message added straight to the view (the rope's refusal, a level-up).
    static void notice(const std::string& text);
    static int speaker();
};

}  // namespace ysmar

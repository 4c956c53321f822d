#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/SlideList.h"
#include "ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class Follower;
class FollowerType;
namespace skill {
class Skill;
}
}  // namespace ysmar

namespace ysmar::ui {

// The species page, paged over every species the player knows; and the painters of
// species pages and skill rows that the other screens reuse.
class FollowerTypeInfo : public SlideList {
public:
    // The two clickable texts of a drawn page: the learnable skills link and the first
    // element's name.
    struct Links {
        std::shared_ptr<Text> skills;
        std::shared_ptr<Text> types;
    };

    explicit FollowerTypeInfo(int speciesId);

    int getMaxCur() const override;
    bool canViewCur() const override;
    void loadCur(platform::Sprite& page) override;

    // "007", "042", "131".
    static std::string padZero(int n);
    // "#" + number + " " + name; the special species 128 to 130 take no numbers of their own.
    static std::string getTypeName(const FollowerType& species);
    // The element background tile of the species' first type.
    static int getBGType(const FollowerType& species);
    // A skill row: background, icon, name (with its level), description.
    static std::shared_ptr<platform::Sprite> addSpell(const FollowerType& species, const skill::Skill& skill,
                                                      platform::Sprite& target, double x, double y,
                                                      bool highlight = false, const Follower* follower = nullptr,
                                                      int level = 0);
    static void addUnknownSpell(platform::Sprite& target, double x, double y);
    // Draws a whole species page into target at (x, y).
    static Links addInfo(const FollowerType& species, platform::Sprite& target, double x, double y,
                         bool hidden = false);
    // A row text over at most two lines (split at the last blank at or before index 24).
    static std::array<std::string, 2> splitRowText(const std::string& text);
    // A built-in description wrapped to lines of at most 16 characters.
    static std::vector<std::string> descriptionLines(const FollowerType& species);
    // Handles a release on a page's links: true when it opened a window.
    static bool clickLinks(const Links& links, const FollowerType& species, double stageX, double stageY,
                           int skillCount = -1);

    const Links& links() const { return links_; }

protected:
    void mouse_up(platform::MouseEvent& e) override;

    Links links_;
};

}  // namespace ysmar::ui

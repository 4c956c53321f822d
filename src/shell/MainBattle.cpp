// Battle entry and exit: the battle view, the rewards, the party rebuilt from what is left,
// the converted enemies taken in, and the paged report.
#include "shell/Main.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "screens/ConvertedInfo.h"
#include "shell/Mosaic.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ysmar {

namespace {

// One-character codes spliced into report lines around highlighted values; kWhite follows each
// highlight to end it.
const std::string kWhite(1, '\x01');
const std::string kGreen(1, '\x03');
const std::string kGold(1, '\x04');
const std::string kYellow(1, '\x05');

// Lines starting with a space continue the line above them, such as the learned-skill and
// new-spell lines; numLines keeps such groups on one page.
bool isIndented(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

// A follower that stays with the player after the battle: no summoned wall or golem, and
// not already placed.
bool keeps(const Follower& f) {
    // The contains checks stop a follower from being added twice, for example when it is listed in
    // both team1 and escape1.
    const int origin = f.orig_type->id;
    return origin != FollowerType::WALL && origin != FollowerType::GOLEM &&
           !Battle::contains(&f, Main::player_reserves) && !Battle::contains(&f, Main::player_team);
}

void seen(const Follower& f) {
    // Records the species with its current skill count, unless its original type is uncounted.
    if (!Main::isUncounted(f.orig_type->id)) {
        Main::_viewFollower(f.type->id, static_cast<int>(f.skills.size()));
    }
}

std::string skillName(int id) {
    // An invalid id, such as the -1 that endBattle uses past the end of skills, gives an empty
    // name.
    return skill::Skill::valid(id) ? skill::Skill::list[static_cast<std::size_t>(id)]->name : std::string();
}

}  // namespace

void Main::startBattle(const std::shared_ptr<Battle>& battle, int location, std::function<void()> onEnd,
                       bool boss, const std::string& /*label*/) {
    // Enemies are recorded as seen before the battle starts; a multiplayer battle passes false as
    // setView's second argument.
    for (const auto& f : battle->team2) {
        seen(*f);
    }
    transition::Mosaic::start();
    battle->start();
    auto view = BattleRenderer::create(battle, location, std::move(onEnd));
    playSFX("battle_st");
    setView(view, !battle->isMultiplayer());
    inner->addChild(view->ui);
    playBGM(boss ? "Boss" : "Battle");
}

// Rewards, party rebuild and conversions all happen before the game-over check; the report dialog,
// and after it next, follow only while someone is alive.
void Main::endBattle(const std::shared_ptr<Battle>& battle, std::function<void()> next,
                     std::function<void()> onGameOver) {
    std::vector<std::string> lines;
    double exp = 0;
    if (battle->result == Battle::TEAM1_VICTORY) {
        for (const auto& f : battle->team2) {
            // Each defeated enemy is worth the gap between the experience for its next level and
            // for its current one; for example, 100 - 60 gives 40.
            exp += f->type->experienceToNextLevel(f->level + 1, f->owner.get()) -
                   f->type->experienceToNextLevel(f->level, f->owner.get());
        }
        // The total is raised by half when the enemy's first spell level is above zero.
        if (battle->enemy && !battle->enemy->spell_lvls.empty() && battle->enemy->spell_lvls[0] > 0) {
            exp *= 1.5;
        }
        if (exp > 0) {
            // The player takes 10%, rounded half up: 125 gives floor(12.5 + 0.5) = 13.
            const auto g = static_cast<int>(std::floor(exp * 0.1 + 0.5));
            lines.push_back("You gained " + kYellow + noCommas(g) + " EXP" + kWhite);
            // Spell counts are taken before and after gainExp, so only the newly unlocked spells
            // are reported.
            const int s0 = player->spellsAvailable();
            if (player->gainExp(g)) {
                lines.push_back("You reached " + kGold + "LVL " + std::to_string(player->level + 1) + kWhite +
                                "!");
                const int s1 = player->spellsAvailable();
                if (s1 > s0) {
                    lines.push_back("    " + kGreen + std::to_string(s1 - s0) + " new spells" + kWhite +
                                    " available");
                }
            }
        }
        // On a victory, one MP is recharged whenever mana is not full, whether or not any
        // experience was gained.
        if (!player->hasFullMana()) {
            player->rechargeMP(1);
            lines.push_back("    " + kGreen + "1 MP" + kWhite + " recharged.");
        }
    }

    // The team is rebuilt from team1 members that are kept and still alive; escapees are added
    // only after the share, so they gain nothing.
    player_team = {};
    for (const auto& f : battle->team1) {
        if (keeps(*f) && f->hp > 0) {
            player_team.push_back(f);
        }
    }

    // The share is skipped when nobody of the team is left to take it (only summons stood).
    if (exp > 0 && !player_team.empty()) {
        // 40% is split evenly and rounded half up: 125 over 3 followers gives floor(16.67 + 0.5) =
        // 17 each.
        const auto share =
            static_cast<int>(std::floor(exp * 0.4 / static_cast<double>(player_team.size()) + 0.5));
        for (const auto& f : player_team) {
            // The skill count and skill_l2 are captured before gainExp, so the loops below list
            // only what this level-up added.
            const std::size_t k0 = f->skills.size();
            const int l0 = f->skill_l2;
            lines.push_back(f->name + " gained " + kYellow + noCommas(share) + " EXP" + kWhite);
            if (f->gainExp(share)) {
                lines.push_back(f->name + " reached " + kGold + "LVL " + std::to_string(f->level + 1) +
                                kWhite + "!");
                seen(*f);
                for (std::size_t i = k0; i < f->skills.size(); ++i) {
                    lines.push_back("    learned " + kGreen + skillName(f->skills[i]) + kWhite);
                }
                for (int i = l0; i < f->skill_l2; ++i) {
                    // An L2 index past the end of skills gives -1, which skillName turns into an
                    // empty name.
                    const int id = static_cast<std::size_t>(i) < f->skills.size()
                                       ? f->skills[static_cast<std::size_t>(i)]
                                       : -1;
                    lines.push_back("    learned " + kGreen + skillName(id) + " L2" + kWhite);
                }
            }
        }
    }

    for (const auto& f : battle->escape1) {
        if (keeps(*f) && f->hp > 0) {
            player_team.push_back(f);
        }
    }

    // If nobody came back, the reserves become the team; alive then counts only their living
    // members, so reserves that are all down still end the game.
    auto alive = static_cast<int>(player_team.size());
    if (player_team.empty() && !player_reserves.empty()) {
        player_team = player_reserves;
        alive = static_cast<int>(
            std::count_if(player_team.begin(), player_team.end(), [](const auto& f) { return f->hp > 0; }));
        player_reserves = {};
    }

    // Fallen followers fill the reserves up to six, and any beyond that join the team.
    for (const auto* side : {&battle->team1, &battle->escape1}) {
        for (const auto& f : *side) {
            if (keeps(*f) && f->hp == 0) {
                (player_reserves.size() < 6 ? player_reserves : player_team).push_back(f);
            }
        }
    }

    FollowerList newSpecies;
    // Conversions run after the team is rebuilt, so convertFollower places each one against the
    // new team and reserves.
    for (const auto& c : battle->converted) {
        convertFollower(*c, newSpecies);
    }
    player->mode = Ysmar::ATTACK;

    // The game-over path returns before the report; next is never called, although conversions
    // have already been applied.
    if (alive <= 0) {
        gameOver();
        if (onGameOver) {
            onGameOver();
        }
        return;
    }

    if (!battle->converted.empty()) {
        const auto n = battle->converted.size();
        lines.push_back("Converted " + std::to_string(n) + " new follower" + (n == 1 ? "" : "s") + "!");
    }
    // A fallback line is added only when no reward line was written.
    if (lines.empty()) {
        if (battle->result == Battle::TEAM1_VICTORY) {
            lines.emplace_back("You were victorious!");
        } else if (battle->escape1.empty()) {
            lines.emplace_back(battle->result == Battle::DRAW ? "The battle was a draw." : "You were defeated!");
        } else {
            lines.push_back("You escaped with " + std::to_string(battle->escape1.size()) + " followers.");
        }
    }

    auto runNext = [next] {
        if (next) {
            next();
        } else {
            platform::trace("endBattle: the report closed with nothing to go on to");
        }
    };
    ui::DialogBox::Handler finish = [runNext, newSpecies](ui::DialogBox& box) {
        // Runs again, as the box's last close handler, once its slide-out has finished.
        box.setOnClose([runNext, newSpecies](ui::DialogBox&) {
            if (newSpecies.empty()) {
                runNext();
            } else {
                // The species met for the first time are presented before the game goes on.
                openMenuLater(ui::Window::create<ui::ConvertedInfo>(newSpecies, runNext));
            }
            return true;
        });
        return true;
    };

    // The first page holds up to 8 lines; the rest go through DialogBox::list, and maxLines sizes
    // the box to the tallest page.
    const int count = static_cast<int>(lines.size());
    const int p1 = numLines(lines, 0, 8);
    int maxLines = p1;
    ui::DialogBox::Handler onClose = finish;
    if (p1 < count) {
        std::vector<std::string> pages;
        for (int i = p1; i < count;) {
            const int k = numLines(lines, i, 8);
            maxLines = std::max(maxLines, k);
            pages.push_back(createString(lines, i, k));
            i += k;
        }
        onClose = ui::DialogBox::list(std::move(pages), finish);
    }
    auto box = ui::Window::create<ui::DialogBox>(createString(lines, 0, p1), std::move(onClose), true, 0, 30,
                                                 maxLines);
    inner->addChild(box);
}

void Main::convertFollower(const Follower& enemy, FollowerList& newSpecies) {
    // A new follower owned by the player takes over the enemy's state.
    auto f = std::make_shared<Follower>(player, enemy.type, enemy.level);
    f->set(enemy);
    // The ownership count is checked before ownFollower records this follower, so only a
    // first-ever species is listed as new.
    if (getOwnFollower(f->type->id) == 0) {
        newSpecies.push_back(f);
    }
    ownFollower(*f);
    // The team gets it when empty; otherwise the reserves take it while they hold at most five, so
    // they end with up to six, and beyond that it goes to player_list.
    if (player_team.empty()) {
        player_team.push_back(f);
    } else if (player_reserves.size() <= 5) {
        player_reserves.push_back(f);
    } else {
        player_list.push_back(f);
    }
}

int Main::numLines(const std::vector<std::string>& lines, int start, int max) {
    const int size = static_cast<int>(lines.size());
    const int r = size - start;
    if (r <= max) {
        // Clamped so that a start past the end gives 0.
        return std::max(r, 0);
    }
    int n = max;
    if (start + max < size && isIndented(lines[static_cast<std::size_t>(start + max)])) {
        n = max + 1;
    }
    int last = start + n - 1;
    const bool e = isIndented(lines[static_cast<std::size_t>(last)]);
    while (last >= start && isIndented(lines[static_cast<std::size_t>(last)])) {
        --n;
        --last;
    }
    const int result = e ? n - 1 : n;
    // A line followed by a page or more of indented lines: the group cannot stay together,
    // so it is cut at a full page and the paging always moves on.
    return result >= 1 ? result : max;
}

std::string Main::createString(const std::vector<std::string>& lines, int start, int count) {
    std::string text;
    // Stops at the end of lines even if count reaches further; lines are joined by single
    // newlines.
    for (int i = start; i < start + count && i < static_cast<int>(lines.size()); ++i) {
        if (i > start) {
            text += '\n';
        }
        text += lines[static_cast<std::size_t>(i)];
    }
    return text;
}

}  // namespace ysmar

#include "battle/BattleRenderer.h"

#include "battle/Battle.h"
#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/SpellAnim.h"
#include "ui/BounceWriter.h"

namespace ysmar {

BattleRenderer::BattleRenderer(std::shared_ptr<Battle> battle, int /*location*/, std::function<void()> onEnd)
    : battle(std::move(battle)), onEnd(std::move(onEnd)) {
    team1 = std::make_shared<platform::Sprite>();
    team2 = std::make_shared<platform::Sprite>();
    // TODO(battle screen): the background and location effects, and on the panel
    // the mana slider, the mode button and the hotbar.
    ui = std::make_shared<platform::Sprite>();
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &BattleRenderer::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &BattleRenderer::destroy);
    if (this->battle->player != nullptr) {
        this->battle->player->recharge = 0;
    }
    if (this->battle->enemy != nullptr) {
        this->battle->enemy->recharge = 0;
    }
}

std::shared_ptr<BattleRenderer> BattleRenderer::create(std::shared_ptr<Battle> battle, int location,
                                                       std::function<void()> onEnd) {
    auto view = std::make_shared<BattleRenderer>(std::move(battle), location, std::move(onEnd));
    // The second team's figures draw above the first's.
    view->addChild(view->team1);
    view->addChild(view->team2);
    return view;
}

BattleRenderer::~BattleRenderer() {
    removeAllEventListeners();
}

std::shared_ptr<BattleRenderer> BattleRenderer::current() {
    return Main::instance != nullptr ? std::dynamic_pointer_cast<BattleRenderer>(Main::instance->getView())
                                     : nullptr;
}

std::shared_ptr<BattleRenderer> BattleRenderer::current(const Battle& battle) {
    auto view = current();
    return view != nullptr && view->battle.get() == &battle ? view : nullptr;
}

void BattleRenderer::init(platform::Event& e) {
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

void BattleRenderer::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

int BattleRenderer::frameRate() const {
    return battle->isMultiplayer() ? 28 : FRAME_RATE;
}

void BattleRenderer::playSFX(const std::string& name, int p) {
    if (p > priority) {
        sfx = name;
        priority = p;
    }
}

std::shared_ptr<FollowerRenderer> BattleRenderer::getRenderer(const platform::Sprite& layer,
                                                              const Follower* follower) {
    for (const auto& child : layer.children()) {
        auto figure = std::dynamic_pointer_cast<FollowerRenderer>(child);
        if (figure != nullptr && figure->follower.get() == follower) {
            return figure;
        }
    }
    return nullptr;
}

int BattleRenderer::getIndex(const std::vector<std::shared_ptr<Follower>>& list, const Follower* follower) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == follower) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BattleRenderer::showSkill(std::vector<std::shared_ptr<Follower>>& team, int index,
                               const skill::Skill& skill, const std::shared_ptr<Follower>& target) {
    std::weak_ptr<BattleRenderer> self = std::static_pointer_cast<BattleRenderer>(shared_from_this());
    const bool first = battle->isTeam1(team);
    std::shared_ptr<Follower> user = team[static_cast<std::size_t>(index)];
    handlers.push_back([self, first, user, skill, target] {
        auto view = self.lock();
        if (view == nullptr) {
            return;
        }
        std::shared_ptr<FollowerRenderer> targetFigure;
        if (target != nullptr) {
            targetFigure = getRenderer(*view->team1, target.get());
            if (targetFigure == nullptr) {
                targetFigure = getRenderer(*view->team2, target.get());
            }
            if (targetFigure == nullptr) {
                return;
            }
        }
        auto figure = getRenderer(first ? *view->team1 : *view->team2, user.get());
        if (figure != nullptr) {
            figure->showSkill(skill, targetFigure);
        }
    });
}

void BattleRenderer::showSpell(const skill::Spell& spell, const std::shared_ptr<Follower>& target) {
    std::weak_ptr<BattleRenderer> self = std::static_pointer_cast<BattleRenderer>(shared_from_this());
    handlers.push_back([self, spell, target] {
        auto view = self.lock();
        if (view == nullptr) {
            return;
        }
        std::string text = "Cast " + spell.name;
        if (target != nullptr && spell.target != skill::Spell::INSTANT &&
            spell.target != skill::Spell::ALLIES && spell.target != skill::Spell::ENEMIES) {
            text += " on " + target->name;
        }
        view->addChild(std::make_shared<ui::BounceWriter>(
            0xFF0000, 10, text, 160 - 5.0 * static_cast<double>(text.size()), 10, 12));
        if (target == nullptr) {
            return;
        }
        auto figure = getRenderer(*view->team1, target.get());
        if (figure == nullptr) {
            figure = getRenderer(*view->team2, target.get());
        }
        if (figure != nullptr && view->battle->enemy != nullptr) {
            showSpellAnim(spell, *view->battle->enemy, figure);
        }
    });
}

void BattleRenderer::showSpellAnim(const skill::Spell& spell, Ysmar& god,
                                   const std::shared_ptr<FollowerRenderer>& target) {
    const auto& table = skill::SpellAnim::anim_func;
    if (spell.id >= 0 && static_cast<std::size_t>(spell.id) < table.size()) {
        table[static_cast<std::size_t>(spell.id)](spell, god, target);
    }
}

void BattleRenderer::syncLayer(platform::Sprite& layer, std::vector<std::shared_ptr<Follower>>& team,
                               bool first) {
    auto self = std::static_pointer_cast<BattleRenderer>(shared_from_this());
    std::vector<std::shared_ptr<FollowerRenderer>> old;
    std::vector<std::pair<std::shared_ptr<Follower>, int>> add;
    auto ownedHere = [&layer](const Follower& f) {
        auto figure = f.renderer.lock();
        return figure != nullptr && figure->parent().get() == &layer;
    };
    const int count = layer.numChildren();
    for (int i = 0; i < count; ++i) {
        auto figure = std::dynamic_pointer_cast<FollowerRenderer>(layer.getChildAt(i));
        if (figure == nullptr) {
            continue;
        }
        const auto ui = static_cast<std::size_t>(i);
        if (ui < team.size() && team[ui] == figure->follower) {
            continue;
        }
        if (ui < team.size() && !ownedHere(*team[ui])) {
            add.emplace_back(team[ui], i);
        }
        old.push_back(figure);
    }
    for (std::size_t i = static_cast<std::size_t>(count); i < team.size(); ++i) {
        if (!ownedHere(*team[i])) {
            add.emplace_back(team[i], static_cast<int>(i));
        }
    }
    for (const auto& [f, i] : add) {
        layer.addChildAt(FollowerRenderer::create(self, f, i, first), i);
    }
    for (const auto& figure : old) {
        const int i = getIndex(team, figure->follower.get());
        if (i == -1) {
            figure->remove();
        } else {
            layer.setChildIndex(figure, i);
        }
    }
}

void BattleRenderer::enter_frame(platform::Event&) {
    auto keep = shared_from_this();
    if (!battle->isMultiplayer() && !Main::menus.empty()) {
        return;
    }
    if (frame == -1) {
        for (std::size_t i = 0; i < battle->team1.size(); ++i) {
            team1->addChild(FollowerRenderer::create(std::static_pointer_cast<BattleRenderer>(keep),
                                                     battle->team1[i], static_cast<int>(i), true));
        }
        for (std::size_t i = 0; i < battle->team2.size(); ++i) {
            team2->addChild(FollowerRenderer::create(std::static_pointer_cast<BattleRenderer>(keep),
                                                     battle->team2[i], static_cast<int>(i), false));
        }
        frame = 0;
    }
    if (paused == 0) {
        ++frame;
        if (battle->result == Battle::IN_PROGRESS && (frame >= FRAME_RATE || battle->isMultiplayer())) {
            if (battle->handleFrame(true)) {
                frame = 0;
            }
            // TODO(battle screen): the result text, its music and the end function.
        }
    }
    syncLayer(*team1, battle->team1, true);
    syncLayer(*team2, battle->team2, false);
    for (auto* layer : {team1.get(), team2.get()}) {
        const auto children = layer->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (auto figure = std::dynamic_pointer_cast<FollowerRenderer>(children[i])) {
                figure->update(static_cast<int>(i));
            }
        }
    }
    while (!handlers.empty()) {
        auto h = std::move(handlers.back());
        handlers.pop_back();
        h();
    }
    if (!sfx.empty()) {
        Main::playSFX(sfx);
        priority = -1;
        sfx.clear();
    }
}

}  // namespace ysmar

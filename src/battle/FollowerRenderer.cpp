/*
 * Draws one follower on the battle screen and keeps the figure in step with the model every frame.
 * create constructs the figure and then runs build, which attaches the bar, marks and level label
 * and binds the follower to the figure; build needs shared_from_this, so it cannot run in the
 * constructor. update is called each frame with the follower's current place. It refreshes the
 * level, hit point popups, marks and bars, slides the figure between places, and runs the fades of
 * hiding, transforming, swarming and dying. While the figure is on stage, its mouse handlers hang
 * on the main stage: a press opens a skill ring for the player's living followers, and a release
 * near the press opens the follower's sheet.
 */
#include "battle/FollowerRenderer.h"

#include <algorithm>
#include <cmath>

#include "battle/Bars.h"
#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/SkillIcon.h"
#include "battle/SkillRing.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "platform/ColorTransform.h"
#include "platform/Stage.h"
#include "platform/Tilesheet.h"
#include "screens/FollowerInfo.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ysmar {

namespace {

// Picture index drawn after death. As `type`, it also marks a figure whose death fade has
// finished, which update checks.
constexpr int DEATH_MARKER = -1;
// First core tile of the five status marks, in the order up, down, stunned, poisoned, change.
constexpr int MARK_ST = 8;

// The two rows of a hit point bar `width` long at (x, y), filled to w for the share r.
void hpRows(platform::Graphics& g, double x, double y, int width, int w, double r) {
    // The part past w is blacked out first, two rows tall, so the rest of the bar reads as lost
    // hit points.
    bars::rect(g, 0x000000, x + w, y, width - w, 2);
    // Red rises as the share falls. At r = 1 the top row gets 0.5 * 192 = 96 red and 224 green; at
    // r = 0 it gets min(1.5 * 192, 255) = 255 red and no green.
    bars::rect(g, bars::rgb(bars::nearest(std::min((1.5 - r) * FollowerRenderer::DEAD_R1, 255.0)), bars::nearest(FollowerRenderer::ALIVE_G1 * r), 0),
         x, y, w, 1);
    // The lower row uses the darker pair: at r = 1 it gets 0.5 * 128 = 64 red and 192 green.
    bars::rect(g, bars::rgb(bars::nearest(std::min((1.5 - r) * FollowerRenderer::DEAD_R2, 255.0)), bars::nearest(FollowerRenderer::ALIVE_G2 * r), 0),
         x, y + 1, w, 1);
}

}  // namespace

FollowerRenderer::FollowerRenderer(const std::shared_ptr<BattleRenderer>& renderer,
                                   std::shared_ptr<Follower> follower, int idx, bool isFirstTeam)
    : renderer(renderer), follower(std::move(follower)), isFirstTeam(isFirstTeam), idx(idx) {
    // hp starts at the model's value, so no popup appears at creation; update compares the two
    // every frame.
    hp = this->follower->hp;
    type = this->follower->type != nullptr ? this->follower->type->id : 0;
    // The picture goes straight into the figure's own graphics; later transforms and the death
    // marker redraw it there.
    _drawCore(graphics(), draw(type, -15.5, -15.5), isFirstTeam);
    // getX and getY give the home of place idx, not the sprite's current position.
    const double px = getX();
    const double py = getY();
    const int orig = this->follower->orig_type != nullptr ? this->follower->orig_type->id : type;
    // Followers of any original type other than 129 and 130 slide in from 160 pixels further out
    // on their side, over about ten updates. Those two start invisible at home, and update fades
    // them in.
    if (orig != 129 && orig != 130) {
        tx = px;
        ty = sy = py;
        sx = isFirstTeam ? px - 160 : px + 160;
        move = 1;
        setX(sx);
        setY(sy);
    } else {
        setAlpha(0);
        sx = tx = px;
        sy = ty = py;
        setX(px);
        setY(py);
        move = 0;
    }
    // Placed so the 32-pixel bar spans the width of the 32-pixel picture, just above it.
    health = std::make_shared<platform::Sprite>();
    health->setX(-16);
    health->setY(-19);
    // Each mark is a single core tile in its own sprite, so updateMod can show, hide and shift it
    // alone.
    auto mark = [](int id) {
        auto s = std::make_shared<platform::Sprite>();
        Main::drawCore(s->graphics(), {0.5, 6.5, static_cast<double>(id)});
        return s;
    };
    stat_up = mark(MARK_ST);
    stat_down = mark(MARK_ST + 1);
    stunned = mark(MARK_ST + 2);
    poisoned = mark(MARK_ST + 3);
    change = mark(MARK_ST + 4);
    level = this->follower->level;
    levelText = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0);
    levelText->setX(-14);
    levelText->setY(14);
    setLevelText();
}

FollowerRenderer::~FollowerRenderer() {
    // Runs the same unhooking as a removal from stage, so the listeners put on the main stage are
    // taken off as well.
    platform::Event none(platform::Event::REMOVED_FROM_STAGE);
    destroy(none);
    removeAllEventListeners();
}

std::shared_ptr<FollowerRenderer> FollowerRenderer::create(const std::shared_ptr<BattleRenderer>& renderer,
                                                           std::shared_ptr<Follower> follower, int idx,
                                                           bool isFirstTeam) {
    // build follows the construction because it uses shared_from_this, which the constructor
    // cannot.
    auto figure = std::make_shared<FollowerRenderer>(renderer, std::move(follower), idx, isFirstTeam);
    figure->build();
    return figure;
}

void FollowerRenderer::build() {
    addChild(health);
    updateHealth();
    for (const auto& m : {stat_up, stat_down, stunned, poisoned, change}) {
        addChild(m);
    }
    addChild(levelText);
    // hp was already set by the constructor, so a follower created at 0 hit points shows no marks.
    updateMod();
    // 1 is the neutral crit: showHP adds a marker character only when crit is below or above 1.
    follower->crit = 1;
    follower->renderer = std::static_pointer_cast<FollowerRenderer>(shared_from_this());
    // -1 in stX means no press is in progress; mouse_move and mouse_up test it.
    stX = stY = -1;
    // Stage listeners are put on when the figure enters the stage and taken off when it leaves,
    // through init and destroy.
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &FollowerRenderer::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &FollowerRenderer::destroy);
}

void FollowerRenderer::setLevelText() {
    // Levels are stored from 0 and shown from 1: a stored level 4 reads as 5.
    levelText->setText("L" + ui::FollowerInfo::padZero(level + 1));
}

double FollowerRenderer::placeX(int idx, bool isFirstTeam) {
    // A place out of range falls back to 0.
    if (idx < 0 || idx >= static_cast<int>(positions.size())) {
        return 0;
    }
    const double x = positions[static_cast<std::size_t>(idx)].first;
    // x runs from 5.625 to 9.375 for the second team. The first team takes 10 - x, so place 0
    // lands at (10 - 5.625) * 32 = 140 instead of 180.
    return (isFirstTeam ? 10 - x : x) * 32;
}

double FollowerRenderer::placeY(int idx) {
    if (idx < 0 || idx >= static_cast<int>(positions.size())) {
        return 0;
    }
    return positions[static_cast<std::size_t>(idx)].second * 32;
}

double FollowerRenderer::getX() const {
    return placeX(idx, isFirstTeam);
}

double FollowerRenderer::getY() const {
    return placeY(idx);
}

// --- Drawing ----------------------------------------------------------------------------------

std::vector<double> FollowerRenderer::draw(int index, double x, double y, std::vector<double> list) const {
    // 1000 asks for the follower's current species, whatever it has turned into.
    if (index == 1000) {
        if (follower->type != nullptr) {
            follower->type->draw(x, y, list);
        }
    } else if (index < 0) {
        // A negative index is one core tile at PICTURE_ST + index; DEATH_MARKER (-1) is one of
        // these.
        list.insert(list.end(), {x, y, static_cast<double>(FollowerType::PICTURE_ST + index)});
    } else if (FollowerType::valid(index)) {
        FollowerType::list[static_cast<std::size_t>(index)]->draw(x, y, list);
    } else {
        // An unknown species id also falls back to a single tile at PICTURE_ST + index.
        list.insert(list.end(), {x, y, static_cast<double>(FollowerType::PICTURE_ST + index)});
    }
    return list;
}

void FollowerRenderer::drawCore(platform::Graphics& graphics, const std::vector<double>& list) const {
    _drawCore(graphics, list, isFirstTeam);
}

void FollowerRenderer::_drawCore(platform::Graphics& graphics, const std::vector<double>& list, bool reversed) {
    // Fewer than three values make no whole tile, so nothing is drawn.
    if (list.size() < 3) {
        return;
    }
    if (!reversed) {
        Main::drawCore(graphics, list);
        return;
    }
    // Each tile mirrored within its own cell, in order: the picture faces the other way
    // while the figure's own axes stay as they are.
    std::vector<double> whole(list.begin(), list.begin() + static_cast<long>(list.size() / 3 * 3));
    Main::getCore();
    graphics.drawTiles(Main::core, whole, false, platform::Tilesheet::TILE_MIRROR_X);
}

std::shared_ptr<platform::Sprite> FollowerRenderer::pictureSprite(int index) const {
    auto s = std::make_shared<platform::Sprite>();
    _drawCore(s->graphics(), draw(index, -15.5, -15.5), isFirstTeam);
    return s;
}

void FollowerRenderer::drawFollower(platform::Graphics& graphics, const Follower& follower, int x, int y,
                                    bool reversed) {
    std::vector<double> list;
    // The card shows the original species, so a transformed follower keeps its own picture here.
    const auto& species = follower.orig_type != nullptr ? follower.orig_type : follower.type;
    if (species != nullptr) {
        species->draw(x + 0.5, y + 3.5, list);
    }
    _drawCore(graphics, list, reversed);
    const double r = bars::share(follower.hp, follower.max_hp);
    hpRows(graphics, x + 1.5, y + 0.5, 30, bars::nearest(30 * r), r);
    // The mana bar appears only for followers that have mana.
    if (follower.max_mp > 0) {
        const double m = bars::share(follower.mp, follower.max_mp);
        const int wm = bars::nearest(30 * m);
        bars::rect(graphics, 0x000000, x + 1.5 + wm, y + 2.5, 30 - wm, 2);
        bars::manaRows(graphics, x + 1.5, y + 2.5, wm, 1, m);
    }
    // The level counted from 1, as glyphs of the bitmap font (glyph = character code - 33).
    ui::Text::initTilesheet();
    // Three glyphs ten pixels apart: the label glyph, then the tens and units digits of the level
    // counted from 1.
    const int shown = follower.level + 1;
    graphics.drawTiles(ui::Text::tilesheet, {x + 3.0, y + 25.0, 43, x + 13.0, y + 25.0, 15.0 + shown / 10,
                                             x + 23.0, y + 25.0, 15.0 + shown % 10});
}

void FollowerRenderer::updateHealth() {
    // Widths are rounded to whole pixels of a 32-pixel bar and compared with the last ones drawn.
    // When none changed, the graphics are left as they are.
    const double r = bars::share(hp, follower->max_hp);
    const int w = bars::nearest(32 * r);
    const double m = bars::share(follower->mp, follower->max_mp);
    const int wm = bars::nearest(32 * m);
    const int c = bars::nearest(32 * follower->convert);
    if (w == lastHP && wm == lastMP && c == lastConvert) {
        return;
    }
    lastHP = w;
    lastMP = wm;
    lastConvert = c;
    auto& g = health->graphics();
    g.clear();
    hpRows(g, 0.5, 0.5, 32, w, r);
    // A conversion share above 0 replaces the mana row with a grey bar of brightness 0.7 * convert
    // + 0.3: convert 0.5 gives 0.65, so rows of about 166 and 117 grey.
    if (follower->convert > 0) {
        bars::rect(g, 0x000000, c + 0.5, 2.5, 32 - c, 2);
        const double l = 0.7 * follower->convert + 0.3;
        const int hi = bars::nearest(255 * l);
        const int lo = bars::nearest(180 * l);
        bars::rect(g, bars::rgb(hi, hi, hi), 0.5, 2.5, c, 1);
        bars::rect(g, bars::rgb(lo, lo, lo), 0.5, 3.5, c, 1);
    } else if (follower->max_mp > 0) {
        bars::rect(g, 0x000000, wm + 0.5, 2.5, 32 - wm, 2);
        bars::manaRows(g, 0.5, 2.5, wm, 1, m);
    }
}

void FollowerRenderer::updateMod() {
    const std::array<std::shared_ptr<platform::Sprite>, 5> marks{stat_up, stat_down, stunned, poisoned, change};
    // A figure at zero hit points shows no marks at all.
    if (hp == 0) {
        for (const auto& m : marks) {
            m->setVisible(false);
        }
        return;
    }
    const auto& t = follower->type;
    // d is how far skill plus defence stand from the species' values for this follower; a band of
    // ±0.05 counts as no change.
    const double d = t != nullptr ? (follower->skl - t->getSKL(*follower)) + (follower->def - t->getDEF(*follower)) : 0;
    stat_up->setVisible(d > 0.05);
    stat_down->setVisible(d < -0.05);
    stunned->setVisible(follower->stunned >= 1);
    poisoned->setVisible(!follower->damage_over_time.empty());
    // Compares pointers: the change mark shows while the current species object differs from the
    // original one.
    change->setVisible(follower->type != follower->orig_type);
    int n = 0;
    for (const auto& m : marks) {
        n += m->visible() ? 1 : 0;
    }
    // Visible marks are laid out right to left, 16 pixels apart, starting at 8n - 16: with three
    // marks they sit at 8, -8 and -24, the earliest in the array on the right.
    double x = 8.0 * n - 16;
    for (const auto& m : marks) {
        if (m->visible()) {
            m->setX(x);
            x -= 16;
        }
    }
}

void FollowerRenderer::showHP() {
    std::string text;
    std::uint32_t colour = 0;
    // A rise is shown in green and any other change in red. The amount is floored at 0.06, so a
    // tiny change still prints.
    if (hp < follower->hp) {
        text = Main::oneDecimal(std::max(follower->hp - hp, 0.06));
        colour = 0x60E000;
    } else {
        text = Main::oneDecimal(std::max(hp - follower->hp, 0.06));
        colour = 0xFF0000;
        // A crit other than 1 appends one character to the text: 5 below 1, 6 above 1.
        if (follower->crit < 1) {
            text += static_cast<char>(5);
        } else if (follower->crit > 1) {
            text += static_cast<char>(6);
        }
    }
    auto view = renderer.lock();
    // Without a live renderer, the default frame rate times the popup.
    const int t = view != nullptr ? view->frameRate() : BattleRenderer::FRAME_RATE;
    // The popup is centred by text length at five pixels per character: a 4-character text starts
    // at -20.
    addChild(ui::BounceWriter::create(colour, 10, text, -5.0 * static_cast<double>(text.size()), -24, t / 2 - 8, 4));
    // crit returns to neutral, so the next change does not inherit this marker.
    follower->crit = 1;
}

void FollowerRenderer::setDarkness(double x) {
    platform::ColorTransform ct = colorTransform();
    // Each channel of hit scales x: with hit 0xFFFFFF and x 0.5, every multiplier is 0.5.
    ct.redMultiplier = x * ((hit >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = x * ((hit >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = x * (hit & 0xFF) / 255.0;
    setColorTransform(ct);
}

// --- Per frame --------------------------------------------------------------------------------

void FollowerRenderer::update(int index) {
    auto keep = shared_from_this();
    if (follower->level != level) {
        level = follower->level;
        setLevelText();
    }
    // Resets the tint to hit at full strength; for living figures it is redone below at the
    // current alpha.
    setDarkness(1);
    if (follower->hp != hp) {
        // showHP reads the old hp, so it runs before hp takes the new value.
        showHP();
        hp = follower->hp;
        if (hp == 0) {
            // interp 1 starts the death fade, which the dead branch below counts down.
            interp = 1;
        }
    }
    updateMod();
    updateHealth();
    // A new place is taken only while no slide runs; a change of place during a slide is picked up
    // once it ends.
    if (move <= 0 && index != idx) {
        sx = getX();
        sy = getY();
        idx = index;
        tx = getX();
        ty = getY();
        move = 1;
    } else if (move > 0) {
        // move falls by 0.1 each frame from 1, so a slide lasts about ten frames and ends exactly
        // on the target.
        move -= 0.1;
        if (move >= 0.1) {
            setX(sx * move + tx * (1 - move));
            setY(sy * move + ty * (1 - move));
        } else {
            setX(tx);
            setY(ty);
            move = 0;
        }
    }
    if (hp != 0) {
        // Hidden followers settle at half opacity, in steps of 0.1 per frame.
        const double a = follower->hidden > 0 ? 0.5 : 1;
        if (alpha() < a) {
            setAlpha(std::min(alpha() + 0.1, a));
        } else if (alpha() > a) {
            setAlpha(std::max(alpha() - 0.1, a));
        }
        setDarkness(alpha());
        const int now = follower->type != nullptr ? follower->type->id : type;
        // A species change starts a cross-fade with two child sprites, the old picture drawn above
        // the new. The figure's own graphics stay cleared until the fade ends.
        if (fade1 == nullptr && type != now) {
            graphics().clear();
            fade1 = pictureSprite(type);
            fade2 = pictureSprite(now);
            fade2->setAlpha(0);
            addChildAt(fade1, 0);
            addChildAt(fade2, 0);
            interp = 1;
            type = now;
        }
        if (fade1 == nullptr) {
            // With no cross-fade running, the swarm copy fades in or out by 0.1 per frame as
            // follower->swarm turns on or off.
            if (swarm != nullptr) {
                if (follower->swarm == 0) {
                    swarm->setAlpha(swarm->alpha() - 0.1);
                    if (swarm->alpha() < 0.1) {
                        removeChild(swarm);
                        swarm = nullptr;
                    }
                } else {
                    swarm->setAlpha(swarm->alpha() + 0.1);
                    if (swarm->alpha() > 0.9) {
                        swarm->setAlpha(1);
                    }
                }
            } else if (follower->swarm > 0) {
                swarm = std::make_shared<platform::Sprite>();
                // The swarm is two extra copies of the picture at offsets (-23.5, -7.5) and (-7.5,
                // -3.5), behind every other child.
                _drawCore(swarm->graphics(), draw(type, -7.5, -3.5, draw(type, -23.5, -7.5)), isFirstTeam);
                swarm->setAlpha(0);
                addChildAt(swarm, 0);
            }
            // Returns before the cross-fade step, which runs only while fade1 exists.
            return;
        }
        interp -= 0.1;
        fade1->setAlpha(interp);
        fade2->setAlpha(1 - interp);
        // When the fade ends, the sprites go and the new picture is drawn into the figure itself.
        // The swarm is dropped, so it is rebuilt from the new species.
        if (interp < 0.1) {
            removeChild(fade1);
            removeChild(fade2);
            fade1 = fade2 = nullptr;
            if (swarm != nullptr) {
                removeChild(swarm);
                swarm = nullptr;
            }
            _drawCore(graphics(), draw(type, -15.5, -15.5), isFirstTeam);
        }
        return;
    }
    // A dead figure first fades out as interp falls from 1. It is then redrawn at its home place
    // as the death marker and, from then on, fades that marker in.
    if (type != DEATH_MARKER) {
        interp -= 0.1;
        setAlpha(interp);
        if (interp < 0.1) {
            for (auto* s : {&fade1, &fade2, &swarm}) {
                if (*s != nullptr) {
                    removeChild(*s);
                    *s = nullptr;
                }
            }
            interp = 0;
            setAlpha(0);
            // idx takes the current place, so the marker sits where the follower is now.
            idx = index;
            type = DEATH_MARKER;
            setX(getX());
            setY(getY());
            move = 0;
            graphics().clear();
            _drawCore(graphics(), draw(DEATH_MARKER, -15.5, -15.5), isFirstTeam);
        }
        return;
    }
    // The marker fades in to full opacity and then stays.
    if (interp < 1) {
        interp += 0.1;
        if (interp >= 1) {
            interp = 1;
        }
        setAlpha(interp);
    }
}

void FollowerRenderer::remove() {
    auto keep = shared_from_this();
    // A living follower runs 160 pixels outward from its home place. A dead one keeps its earlier
    // sx and tx, and enter_frame only fades it.
    if (follower->hp > 0) {
        sx = getX();
        sy = getY();
        tx = isFirstTeam ? sx - 160 : sx + 160;
        ty = sy;
    }
    move = 1;
    // From here on, enter_frame drives the exit.
    addEventListener(platform::Event::ENTER_FRAME, this, &FollowerRenderer::enter_frame);
    auto layer = parent();
    // The figure moves from its layer to the layer's parent at index 0, behind everything else
    // there.
    auto view = layer != nullptr ? layer->parent() : nullptr;
    if (view != nullptr) {
        view->addChildAt(keep, 0);
    }
}

void FollowerRenderer::enter_frame(platform::Event&) {
    // The exit pauses while any menu is open.
    if (!Main::menus.empty()) {
        return;
    }
    auto keep = shared_from_this();
    move -= 0.1;
    // The last step detaches the figure; keep holds it until the handler returns.
    if (move < 0.1) {
        removeEventListener(platform::Event::ENTER_FRAME, this, &FollowerRenderer::enter_frame);
        if (auto p = parent()) {
            p->removeChild(keep);
        }
        return;
    }
    if (follower->hp > 0) {
        setX(tx * (1 - move) + sx * move);
        setY(ty * (1 - move) + sy * move);
    } else {
        setAlpha(move);
    }
}

void FollowerRenderer::showSkill(const skill::Skill& skill, const std::shared_ptr<FollowerRenderer>& target) {
    auto self = std::static_pointer_cast<FollowerRenderer>(shared_from_this());
    auto layer = parent();
    if (auto view = layer != nullptr ? layer->parent() : nullptr) {
        // The icon goes onto the view two levels up, at the figure's current position.
        view->addChild(SkillIcon::create(skill.id, x(), y()));
    }
    const auto& table = skill::SkillAnim::anim_func;
    // Only skill ids inside the animation table run an animation; the icon shows for the others
    // too.
    if (skill.id >= 0 && static_cast<std::size_t>(skill.id) < table.size()) {
        table[static_cast<std::size_t>(skill.id)](&skill, self, target);
    }
}

// --- Mouse ------------------------------------------------------------------------------------

bool FollowerRenderer::containsPoint(const platform::DisplayObject& object, double stageX, double stageY) {
    // The test uses the object's own coordinates, so the 32 by 32 box follows its scale and
    // rotation.
    const auto p = object.globalToLocal({stageX, stageY});
    return p.x >= -16 && p.x <= 16 && p.y >= -16 && p.y <= 16;
}

std::shared_ptr<platform::DisplayObject> FollowerRenderer::inputStage() const {
    // Listeners go on the main stage when there is one, else on the figure's own stage; destroy
    // must find the same stage to take them off.
    if (Main::instance != nullptr) {
        if (auto s = Main::instance->stage()) {
            return s;
        }
    }
    return stage();
}

void FollowerRenderer::init(platform::Event& e) {
    // Takes off any earlier listeners first, so each entry starts with none.
    destroy(e);
    if (auto s = inputStage()) {
        std::weak_ptr<FollowerRenderer> weak = std::static_pointer_cast<FollowerRenderer>(shared_from_this());
        s->addEventListener(platform::MouseEvent::MOUSE_DOWN, weak, &FollowerRenderer::mouse_down);
    }
}

void FollowerRenderer::destroy(platform::Event&) {
    if (auto s = inputStage()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &FollowerRenderer::mouse_down);
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &FollowerRenderer::mouse_up);
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &FollowerRenderer::mouse_move);
    }
}

void FollowerRenderer::mouse_down(platform::MouseEvent& e) {
    auto view = renderer.lock();
    // Presses count only during a running battle, with no menu open, inside the figure's box.
    if (view == nullptr || view->battle->result != Battle::IN_PROGRESS || !Main::menus.empty() ||
        !containsPoint(*this, e.stageX, e.stageY)) {
        return;
    }
    auto self = std::static_pointer_cast<FollowerRenderer>(shared_from_this());
    // stX and stY record the press. stY turns to -1 once the press becomes a drag, while stX stays
    // set until the release.
    stX = e.stageX;
    stY = e.stageY;
    if (auto s = inputStage()) {
        std::weak_ptr<FollowerRenderer> weak = self;
        s->addEventListener(platform::MouseEvent::MOUSE_UP, weak, &FollowerRenderer::mouse_up);
        s->addEventListener(platform::MouseEvent::MOUSE_MOVE, weak, &FollowerRenderer::mouse_move);
    }
    // A ring left from an earlier press fades out before a new one.
    if (ring != nullptr) {
        ring->fadeOut();
    }
    // Only the player's own living followers get a skill ring, added two levels up so it draws
    // above the figures.
    if (follower->hp > 0 && follower->owner != nullptr && follower->owner == Main::player) {
        ring = SkillRing::create(self);
        auto layer = parent();
        if (auto top = layer != nullptr ? layer->parent() : nullptr) {
            top->addChild(ring);
        }
    }
}

void FollowerRenderer::mouse_move(platform::MouseEvent& e) {
    // No press is in progress.
    if (stX == -1) {
        return;
    }
    if (stY != -1) {
        // Travel counts in pixels of the window: a hand that trembles on a click trembles as
        // far in a large window as in a small one.
        if (std::abs(stX - e.stageX) + std::abs(stY - e.stageY) >= DRAG_DISTANCE) {
            // From now on, moves steer the ring.
            stY = -1;
        }
        return;
    }
    if (ring != nullptr) {
        ring->drag(e);
    }
}

void FollowerRenderer::mouse_up(platform::MouseEvent& e) {
    auto keep = shared_from_this();
    auto view = renderer.lock();
    // A release 16 pixels or more from the press ends a drag, though no move before it got there.
    const bool dragged =
        stX != -1 && (stY == -1 || std::abs(stX - e.stageX) + std::abs(stY - e.stageY) >= DRAG_DISTANCE);
    // A click opens the sheet only in a running single-player battle. Otherwise the ring just
    // finishes, after a dragged release has picked its skill.
    if (dragged || view == nullptr || view->battle->result != Battle::IN_PROGRESS || view->battle->isMultiplayer()) {
        if (ring != nullptr) {
            if (dragged) {
                // The skill under the release point is the one chosen: a quick hand lets go
                // past its last move.
                ring->drag(e);
            }
            ring->finish();
        }
    } else {
        const bool own = follower->owner != nullptr && follower->owner == Main::player;
        // own tells the sheet whether the follower belongs to the player.
        Main::openMenuLater(ui::Window::create<ui::FollowerInfo>(follower, own));
    }
    // The ring is dropped in every case, so each press builds a new one.
    if (ring != nullptr) {
        ring->fadeOut();
        ring = nullptr;
    }
    // Resetting stX ends the press; the up and move listeners are off until the next press.
    stX = stY = -1;
    if (auto s = inputStage()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &FollowerRenderer::mouse_up);
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &FollowerRenderer::mouse_move);
    }
}

}  // namespace ysmar

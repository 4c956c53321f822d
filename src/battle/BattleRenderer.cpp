/*
 * The battle screen. Its ENTER_FRAME clock calls Battle::handleFrame every FRAME_RATE frames, or
 * every frame in a multiplayer fight, unless the screen is paused or a single-player menu is open.
 * After each frame it makes the two team layers' FollowerRenderer figures match the teams' order.
 * The Battle's show calls only queue closures in handlers; these run at the end of the frame after
 * the layers are synced and hold the view only weakly. The screen also cuts and draws the location
 * backgrounds with their effects, shows the result and a stuck notice, and runs the tutorial. The
 * tutorial is a chain of bubbles whose end callbacks, made by then(), start the next step and
 * store the stage via Main::setHelp.
 */
#include "battle/BattleRenderer.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battle/FollowerRenderer.h"
#include "battle/ManaSlider.h"
#include "battle/ModeButton.h"
#include "battle/SpellButtons.h"
#include "map/MapLocation.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "platform/Rectangle.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/help/BounceHelp.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/SpellAnim.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/Snow.h"
#include "world/Torches.h"
#include "world/Waves.h"

namespace ysmar {

namespace {

constexpr std::uint32_t READY_COLOUR = 0xFFE981;

// The tutorial's stage, stored and flushed at once.
void setStage(int stage) {
    Main::setHelp(stage);
}

const std::string& helpText(int entry) {
    return help::BounceHelp::help_text[static_cast<std::size_t>(entry)];
}

std::string arrow() {
    return std::string(1, static_cast<char>(128));
}

// A tutorial bubble; delay in frames before it shows, frames 0 = until tapped.
std::shared_ptr<help::BounceHelp> bubble(const std::optional<std::string>& text, int dir, int x, int y,
                                         std::function<void()> onEnd, int delay, int frames,
                                         std::function<void()> onStart = {}) {
    return std::make_shared<help::BounceHelp>(text, dir, x, y, std::move(onEnd), -delay, frames,
                                              std::move(onStart));
}

// A white size-10 label put on a bubble.
std::shared_ptr<ui::Text> label(const std::string& text, double x, double y) {
    auto t = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, text);
    t->setX(x);
    t->setY(y);
    return t;
}

// Nothing is added when there is no Main instance or no inner container.
void addToOverlay(const std::shared_ptr<platform::DisplayObject>& object) {
    if (Main::instance != nullptr && Main::instance->inner != nullptr) {
        Main::instance->inner->addChild(object);
    }
}

}  // namespace

// The location is only used by build. The constructor cannot use self(), because shared_from_this
// is not yet usable while the object is being constructed.
BattleRenderer::BattleRenderer(std::shared_ptr<Battle> battle, int /*location*/, std::function<void()> onEnd)
    : battle(std::move(battle)), onEnd(std::move(onEnd)) {
    team1 = std::make_shared<platform::Sprite>();
    team2 = std::make_shared<platform::Sprite>();
    ui = std::make_shared<platform::Sprite>();
    ui::Frame::drawBottomFrame(ui->graphics(), 0, 160, 320, 64);
    // Being put on stage starts the clock through init, and being taken off stops it through
    // destroy.
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &BattleRenderer::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &BattleRenderer::destroy);
    if (this->battle->player != nullptr) {
        this->battle->player->recharge = 0;
    }
    if (this->battle->enemy != nullptr) {
        this->battle->enemy->recharge = 0;
    }
}

// The only full way to make the screen: build must run after construction because it hands self()
// to SpellButtons.
std::shared_ptr<BattleRenderer> BattleRenderer::create(std::shared_ptr<Battle> battle, int location,
                                                       std::function<void()> onEnd) {
    auto view = std::make_shared<BattleRenderer>(std::move(battle), location, std::move(onEnd));
    view->build(location);
    return view;
}

void BattleRenderer::build(int location) {
    // The team layers come first, so that the location's effects placed on top lie over
    // the figures and those placed at index 0 behind them.
    addChild(team1);
    addChild(team2);
    setLocation(*this, location);
    // Without a player god there is no mana slider, mode button or spell bar, and slider and
    // spells stay null.
    if (battle->player != nullptr) {
        slider = ManaSlider::create(battle->player);
        ui->addChild(slider);
        ui->addChild(ModeButton::create(battle));
        spells = SpellButtons::create(battle->player, self());
        ui->addChild(spells);
    }
}

BattleRenderer::~BattleRenderer() {
    removeAllEventListeners();
}

std::shared_ptr<BattleRenderer> BattleRenderer::self() {
    return std::static_pointer_cast<BattleRenderer>(shared_from_this());
}

std::function<void()> BattleRenderer::then(void (BattleRenderer::*step)()) {
    // The callback holds the view weakly, so one that fires after the screen is gone does nothing
    // instead of keeping it alive.
    std::weak_ptr<BattleRenderer> weak = self();
    return [weak, step] {
        if (auto view = weak.lock()) {
            ((*view).*step)();
        }
    };
}

std::shared_ptr<BattleRenderer> BattleRenderer::current() {
    // The view Main shows if it is a battle screen; otherwise null, and null when there is no Main
    // instance.
    return Main::instance != nullptr ? std::dynamic_pointer_cast<BattleRenderer>(Main::instance->getView())
                                     : nullptr;
}

std::shared_ptr<BattleRenderer> BattleRenderer::current(const Battle& battle) {
    auto view = current();
    return view != nullptr && view->battle.get() == &battle ? view : nullptr;
}

// --- Backgrounds ------------------------------------------------------------------------------

std::shared_ptr<platform::Tilesheet> BattleRenderer::cutBackgrounds(
    const std::shared_ptr<platform::BitmapData>& image) {
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    // Tiles from every row except the last are full 320x160 pictures, numbered row by row. With a
    // 1280x640 sheet that gives 4 columns and 4 rows, so indices 0-11.
    const int cols = image->width() / 320;
    const int rows = image->height() / 160;
    // Too small a sheet gives an empty tile sheet, so drawBackground then rejects every index.
    if (cols < 2 || rows < 1) {
        platform::trace("battle backgrounds: the picture sheet is too small");
        return sheet;
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            sheet->addTileRect(platform::Rectangle(320.0 * c, 160.0 * r, 320, 160));
        }
    }
    // The last row is cut differently. First come cols-2 full tiles (12 and 13 in the 4x4
    // example), then the column cols-2 split into two 160-wide halves (14, 15). Next is a 303-wide
    // tile in the last column (16), then five 17x32 strips stacked down the sheet's right edge
    // (17-21), for 22 tiles in all.
    const double y = 160.0 * (rows - 1);
    for (int c = 0; c < cols - 2; ++c) {
        sheet->addTileRect(platform::Rectangle(320.0 * c, y, 320, 160));
    }
    sheet->addTileRect(platform::Rectangle(320.0 * (cols - 2), y, 160, 160));
    sheet->addTileRect(platform::Rectangle(320.0 * (cols - 2) + 160, y, 160, 160));
    sheet->addTileRect(platform::Rectangle(320.0 * (cols - 1), y, 303, 160));
    for (int j = 0; j < 5; ++j) {
        sheet->addTileRect(platform::Rectangle(320.0 * cols - 17, y + 32.0 * j, 17, 32));
    }
    return sheet;
}

const std::shared_ptr<platform::BitmapData>& BattleRenderer::getBackgroundImage() {
    // Loaded and cut once, on the first call.
    if (background_img == nullptr) {
        background_img = Main::loadImage("data/backgrounds.png", 1280, 640);
        backgrounds = cutBackgrounds(background_img);
    }
    return background_img;
}

void BattleRenderer::drawBackground(platform::Graphics& graphics, int index, double x, double y) {
    getBackgroundImage();
    // An index outside the cut tiles is traced and nothing is drawn.
    if (index < 0 || index >= backgrounds->tileCount()) {
        platform::trace("battle backgrounds: no picture " + std::to_string(index));
        return;
    }
    graphics.drawTiles(backgrounds, {x + 0.5, y + 0.5, static_cast<double>(index)});
}

std::shared_ptr<world::Snow> BattleRenderer::getSnow() {
    // One Snow is kept and reused across locations, moved back to the origin on each reuse.
    if (snow == nullptr) {
        snow = std::make_shared<world::Snow>(320, 224);
    } else {
        snow->setX(0);
        snow->setY(0);
    }
    return snow;
}

void BattleRenderer::setLocation(platform::Sprite& sprite, int location) {
    // The location number selects the background tile directly.
    drawBackground(sprite.graphics(), location);
    switch (location) {
        case CAVE:
            sprite.addChild(std::make_shared<world::Lights>(10, 0.25));
            break;
        case DUNGEON:
            // Effects added at index 0 lie under the team layers added by build; those added with
            // addChild lie over the figures.
            sprite.addChildAt(world::Torches::create(), 0);
            break;
        case BEACH:
            sprite.addChildAt(world::Waves::create(), 0);
            break;
        case WOODS:
            sprite.addChild(std::make_shared<world::Lights>(11, 0.35));
            break;
        case BOG:
            sprite.addChild(std::make_shared<world::Fog>(0.35));
            break;
        case TOMB:
            sprite.addChild(std::make_shared<world::Fog>(0.5));
            break;
        case ICE:
            sprite.addChild(getSnow());
            break;
        case VOLCANO:
            sprite.addChildAt(std::make_shared<world::Lights>(12, 0.45), 0);
            break;
        case SKY:
            sprite.addChild(std::make_shared<world::Fog>(0.75));
            sprite.addChild(std::make_shared<world::Lights>(13, 0.35));
            break;
        default:
            break;
    }
    // For these two current map locations, a half-opaque black sheet covers the 320x161 scene over
    // everything added so far.
    if (map::MapLocation::cur_location == 39 || map::MapLocation::cur_location == 42) {
        auto dark = std::make_shared<platform::Sprite>();
        dark->graphics().beginFill(0x000000, 0.5);
        dark->graphics().drawRect(0, 0, 320, 161);
        dark->graphics().endFill();
        sprite.addChild(dark);
    }
}

// --- Clock and queue --------------------------------------------------------------------------

void BattleRenderer::init(platform::Event& e) {
    // Removing the frame listener before adding it keeps a second trip onto the stage from
    // registering it twice.
    startHelp();
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

void BattleRenderer::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

int BattleRenderer::frameRate() const {
    // Multiplayer uses 28 frames per second; otherwise FRAME_RATE.
    return battle->isMultiplayer() ? 28 : FRAME_RATE;
}

double BattleRenderer::getFraction() const {
    // The share of the current tick that has passed, e.g. frame 14 at 28 frames gives 0.5.
    return static_cast<double>(frame) / frameRate();
}

void BattleRenderer::playSFX(const std::string& name, int p) {
    // Only the highest-priority request of a frame is kept, and a tie keeps the earlier one.
    // Priority goes back to -1 once the sound is played, so any request of 0 or more wins next
    // frame.
    if (p > priority) {
        sfx = name;
        priority = p;
    }
}

void BattleRenderer::playVictoryLoop() {
    Main::playBGM("Victory_loop");
}

std::shared_ptr<FollowerRenderer> BattleRenderer::getRenderer(const platform::Sprite& layer,
                                                              const Follower* follower) {
    // Figures are matched by the follower they show, by address. The answer is null when the layer
    // has none.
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
    // The acting follower is captured now because team[index] may name someone else by the time
    // the handler runs. The skill is captured by value.
    std::weak_ptr<BattleRenderer> weak = self();
    const bool first = battle->isTeam1(team);
    std::shared_ptr<Follower> user = team[static_cast<std::size_t>(index)];
    handlers.push_back([weak, first, user, skill, target] {
        auto view = weak.lock();
        if (view == nullptr) {
            return;
        }
        std::shared_ptr<FollowerRenderer> targetFigure;
        // A target whose figure is on neither layer cancels the display. A null target shows the
        // skill with no target figure.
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

void BattleRenderer::queueSpellAnim(const skill::Spell& spell, const std::shared_ptr<Ysmar>& god,
                                    const std::shared_ptr<Follower>& target) {
    std::weak_ptr<BattleRenderer> weak = self();
    handlers.push_back([weak, spell, god, target] {
        if (auto view = weak.lock()) {
            view->runSpellAnim(spell, god, target);
        }
    });
}

void BattleRenderer::runSpellAnim(const skill::Spell& spell, const std::shared_ptr<Ysmar>& god,
                                  const std::shared_ptr<Follower>& target) {
    // Nothing is shown without a god, or when the target has no figure on either layer.
    if (god == nullptr) {
        return;
    }
    std::shared_ptr<FollowerRenderer> figure;
    if (target != nullptr) {
        figure = getRenderer(*team1, target.get());
        if (figure == nullptr) {
            figure = getRenderer(*team2, target.get());
        }
        if (figure == nullptr) {
            return;
        }
    }
    showSpellAnim(spell, *god, figure);
}

void BattleRenderer::showSpellAnimf(const skill::Spell& spell, Ysmar& god, const std::shared_ptr<Follower>& target) {
    // The player's own cast shows only its animation. Any other god's cast is also announced in
    // text.
    if (Main::player != nullptr && Main::player.get() == &god) {
        queueSpellAnim(spell, Main::player, target);
        return;
    }
    showSpell(spell, target);
}

void BattleRenderer::showSpell(const skill::Spell& spell, const std::shared_ptr<Follower>& target) {
    std::weak_ptr<BattleRenderer> weak = self();
    handlers.push_back([weak, spell, target] {
        auto view = weak.lock();
        if (view == nullptr) {
            return;
        }
        std::string text = "Cast " + spell.name;
        // The target's name is added only for spells aimed at one follower, not for instant,
        // all-allies or all-enemies spells.
        if (target != nullptr && spell.target != skill::Spell::INSTANT &&
            spell.target != skill::Spell::ALLIES && spell.target != skill::Spell::ENEMIES) {
            text += " on " + target->name;
        }
        // Centred on x 160 at 10 pixels per character, e.g. "Cast Heal" (9 characters) starts at
        // 115.
        view->addChild(ui::BounceWriter::create(0xFF0000, 10, text, 160 - 5.0 * static_cast<double>(text.size()),
                                                10, 12));
        // The animation is run for the battle's enemy god, whoever was passed to showSpellAnimf.
        view->runSpellAnim(spell, view->battle->enemy, target);
    });
}

void BattleRenderer::showSpellAnim(const skill::Spell& spell, Ysmar& god,
                                   const std::shared_ptr<FollowerRenderer>& target) {
    const auto& table = skill::SpellAnim::anim_func;
    // Spell ids outside the animation table show nothing.
    if (spell.id >= 0 && static_cast<std::size_t>(spell.id) < table.size()) {
        table[static_cast<std::size_t>(spell.id)](spell, god, target);
    }
}

void BattleRenderer::syncLayer(platform::Sprite& layer, std::vector<std::shared_ptr<Follower>>& team,
                               bool first) {
    auto view = self();
    std::vector<std::shared_ptr<FollowerRenderer>> old;
    std::vector<std::pair<std::shared_ptr<Follower>, int>> add;
    // A follower has a figure on this layer when its renderer weak pointer is alive and parented
    // to this layer.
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
        // A figure already at its follower's team index stays. Any other figure is collected to be
        // moved or removed, and a follower without a figure here gets one made at its index.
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
    // For example, layer [A, B] with team [B, C]: A and B are collected and C is made at 1, giving
    // [A, C, B]. A is then removed and B moved to 0, giving [B, C].
    for (const auto& [f, i] : add) {
        layer.addChildAt(FollowerRenderer::create(view, f, i, first), i);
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

void BattleRenderer::showResult() {
    std::string text;
    std::uint32_t colour = 0xFFFFFF;
    if (battle->result == Battle::TEAM1_VICTORY) {
        text = "Victory!";
        colour = 0xFFE981;
        // The victory tune plays once and then hands over to its loop. The end callback is tied to
        // the view weakly.
        Main::playBGM("Victory", 0, then(&BattleRenderer::playVictoryLoop));
    } else if (battle->result == Battle::TEAM2_VICTORY) {
        text = "Defeat.";
        colour = 0xC00000;
        Main::playBGM("Defeat", 0);
    } else {
        text = "Draw.";
    }
    // Centred at 30 pixels per character, e.g. "Victory!" (8 characters) starts at x 40. The
    // writer is kept because its removal from the display ends the screen.
    writer = ui::BounceWriter::create(colour, 30, text, (320 - 30.0 * static_cast<double>(text.size())) * 0.5, 65,
                                      48);
    addChild(writer);
}

void BattleRenderer::enter_frame(platform::Event&) {
    // Held for the whole frame so the view outlives an onEnd or handler that drops the last other
    // reference.
    auto keep = self();
    if (!battle->isMultiplayer() && !Main::menus.empty()) {
        return;
    }
    // Once the result text has left the display, onEnd is moved out and cleared before it is
    // called, so it runs once even if it re-enters.
    if (writer != nullptr && writer->parent() == nullptr) {
        if (onEnd) {
            auto end = std::move(onEnd);
            onEnd = nullptr;
            end();
        }
        return;
    }
    // Figures for the opening teams are made on the first frame, once the view can be shared.
    if (frame == -1) {
        for (std::size_t i = 0; i < battle->team1.size(); ++i) {
            team1->addChild(FollowerRenderer::create(keep, battle->team1[i], static_cast<int>(i), true));
        }
        for (std::size_t i = 0; i < battle->team2.size(); ++i) {
            team2->addChild(FollowerRenderer::create(keep, battle->team2[i], static_cast<int>(i), false));
        }
        frame = 0;
    }
    if (paused == 0) {
        ++frame;
        // handleFrame always answers true, so frame goes back to 0 after every tick and the result
        // is shown on the tick that set it.
        if (battle->result == Battle::IN_PROGRESS && (frame >= FRAME_RATE || battle->isMultiplayer())) {
            if (battle->handleFrame(true)) {
                frame = 0;
                if (battle->result != Battle::IN_PROGRESS) {
                    showResult();
                }
            }
        }
        updateStuckNotice();
    }
    // Layers are synced after the tick, so figures follow any reordering, fleeing or death it made
    // before they update and before queued displays look them up.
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
    if (spells != nullptr) {
        spells->update();
    }
    convertOutOfReach();
    if (slider != nullptr) {
        slider->update();
    }
    // Handlers run from the newest back to the oldest. Each is moved out before it runs, so one
    // that queues another is also run in this loop.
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

void BattleRenderer::updateStuckNotice() {
    // A notice is made once when the fight turns stuck. When the stuck state clears or a result is
    // set, it is closed if still shown, and the pointer is dropped either way.
    const bool stuck = battle->isStuck() && battle->result == Battle::IN_PROGRESS;
    if (stuck && stuckNotice == nullptr) {
        std::string text;
        const int lines = ui::DialogBox::breakLines(text, STUCK_TEXT, 30);
        stuckNotice = ui::Window::create<ui::DialogBox>(text, nullptr, false, 0, 30, lines);
        addChild(stuckNotice);
    } else if (!stuck && stuckNotice != nullptr) {
        if (!stuckNotice->isClosing() && stuckNotice->parent() != nullptr) {
            stuckNotice->beginClose();
        }
        stuckNotice = nullptr;
    }
}

// --- Count-in and tutorial --------------------------------------------------------------------

void BattleRenderer::ready() {
    // The count-in chain: "Ready?" ends in go, and "Go!" ends in unpause.
    ui->addChild(ui::BounceWriter::create(READY_COLOUR, 20, "Ready?", 100, 102, 24, 16, then(&BattleRenderer::go)));
}

void BattleRenderer::go() {
    ui->addChild(ui::BounceWriter::create(READY_COLOUR, 20, "Go!", 130, 102, 24, 16, then(&BattleRenderer::unpause)));
}

void BattleRenderer::startHelp() {
    const auto& enemy = battle->enemy;
    // An active enemy god or a map location past 6 sets stage 999, which is past every step's
    // SHOW_HELP check.
    const bool activeGod = enemy != nullptr && !enemy->spell_lvls.empty() && enemy->spell_lvls[0] > 0;
    if (activeGod || map::MapLocation::cur_location > 6) {
        setStage(999);
    }
    if (Main::SHOW_HELP > 12) {
        return;
    }
    setStage(5);
    // The first bubble pauses the clock when it starts and waits for a tap; its end starts step 1.
    auto b = bubble(
        helpText(4) + arrow(), 1, 0, 16,
        then(&BattleRenderer::continueHelp1),
        24, 0,
        then(&BattleRenderer::pause));
    const std::string enemies = helpText(5) + arrow();
    auto l = label(enemies, 170, 0);
    l->graphics().beginFill(0x000000, 0.7);
    // A 70%-black box behind the label, 10 pixels wide per character.
    l->graphics().drawRect(0, 0, 10.0 * static_cast<double>(enemies.size()), 10);
    l->graphics().endFill();
    b->addChild(l);
    addToOverlay(b);
}

void BattleRenderer::continueHelp1() {
    // The clock runs again during this step, whose bubble closes by itself after 72 frames.
    unpause();
    if (Main::SHOW_HELP > 5) {
        return;
    }
    setStage(6);
    const std::string& text = helpText(6);
    addChild(bubble(text, -1, 160 - 5 * static_cast<int>(text.size()), 107,
                    then(&BattleRenderer::continueHelp2),
                    16, 72));
}

void BattleRenderer::continueHelp2() {
    if (Main::SHOW_HELP > 6) {
        return;
    }
    setStage(7);
    // From here each step waits with the clock stopped. Every early return in the later steps
    // unpauses, so an ended tutorial never leaves the fight frozen.
    paused = 1;
    ui->addChild(bubble(arrow() + helpText(7), 1, 14, 177,
                        then(&BattleRenderer::continueHelp3),
                        24, 0));
}

void BattleRenderer::continueHelp3() {
    if (Main::SHOW_HELP > 7) {
        unpause();
        return;
    }
    setStage(8);
    auto b = bubble(std::nullopt, -1, 10, 128,
                    then(&BattleRenderer::continueHelp4),
                    16, 0);
    b->setLongText(helpText(8), 30);
    b->addChild(label(arrow(), 145, 48));
    addToOverlay(b);
}

void BattleRenderer::continueHelp4() {
    if (Main::SHOW_HELP > 8) {
        unpause();
        return;
    }
    setStage(9);
    if (spells != nullptr) {
        // The spell bar's own ct is set to 72 while this step's bubble is up.
        spells->ct = 72;
    }
    auto b = bubble(std::nullopt, 1, 64, 165,
                    then(&BattleRenderer::continueHelp5),
                    16, 0);
    b->setLongText(helpText(9), 23);
    ui->addChild(b);
}

void BattleRenderer::continueHelp5() {
    if (Main::SHOW_HELP > 9) {
        unpause();
        return;
    }
    setStage(10);
    ui->addChild(bubble(arrow() + helpText(10), 1, 71, 177,
                        then(&BattleRenderer::continueHelp6),
                        16, 0));
}

void BattleRenderer::continueHelp6() {
    if (Main::SHOW_HELP > 10) {
        unpause();
        return;
    }
    setStage(11);
    // paused 2 marks the wait for Convert. The bubble has no end callback; onConvert or
    // convertOutOfReach moves on.
    paused = 2;
    const std::string& text = helpText(11);
    ui->addChild(bubble(text, -1, 160 - 5 * static_cast<int>(text.size()), 107, {}, 16, 0));
}

void BattleRenderer::convertOutOfReach() {
    // The tutorial's step 11 waits for Convert with the clock stopped; once Convert can no
    // longer be cast (its mana spent on other spells, or it is off the hotbar) the wait would
    // never end, so the chain goes on to its last step.
    if (paused != 2 || Main::SHOW_HELP != 11 || Main::player == nullptr || !skill::Spell::valid(0)) {
        return;
    }
    const auto& hotbar = Main::player->hotbar;
    // Convert is spell 0: it must be on the hotbar and affordable for the wait to go on.
    const bool onBar = std::find(hotbar.begin(), hotbar.end(), 0) != hotbar.end();
    if (onBar && Main::player->mp_ysmar >= skill::Spell::list[0]->mana) {
        return;
    }
    setStage(12);
    paused = 1;
    continueHelp7();
}

void BattleRenderer::onConvert() {
    // Only the Convert wait of stage 11 reacts; any other cast does nothing here.
    if (Main::SHOW_HELP != 11) {
        return;
    }
    setStage(12);
    paused = 1;
    std::string wrapped;
    const int lines = ui::DialogBox::breakLines(wrapped, helpText(12), 30);
    std::weak_ptr<BattleRenderer> weak = self();
    Main::openMenuLater(ui::Window::create<ui::DialogBox>(
        wrapped,
        [weak](ui::DialogBox& box) {
            auto view = weak.lock();
            // With the view gone the callback just answers true. Otherwise _tmp makes the box's
            // close start the last step.
            return view == nullptr || view->_tmp(box);
        },
        true, 0, 30, lines));
}

bool BattleRenderer::_tmp(ui::DialogBox& box) {
    std::weak_ptr<BattleRenderer> weak = self();
    box.setOnClose([weak](ui::DialogBox&) {
        auto view = weak.lock();
        return view == nullptr || view->continueHelp7();
    });
    return true;
}

bool BattleRenderer::continueHelp7() {
    // The last step: its bubble ends in ready, the count-in that unpauses. It always answers true,
    // which the dialog's close callback passes back.
    if (Main::SHOW_HELP > 12) {
        unpause();
        return true;
    }
    setStage(13);
    auto b = bubble(std::nullopt, -1, 42, 8,
                    then(&BattleRenderer::ready),
                    16, 0);
    b->setLongText(helpText(13), 27);
    b->addChild(label(std::string(1, static_cast<char>(131)), -10, 8));
    addToOverlay(b);
    return true;
}

}  // namespace ysmar

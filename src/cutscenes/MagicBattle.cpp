/*
 * A type-matching duel. For each chosen species a figure slides in, the player picks an element
 * from the SpellTypes panel and scores _logI of that element's modifier against the species, and
 * then Ell's element, chosen by setType, is shown. Each turn runs useType, showDamage, showEll,
 * showEll2 and then nextType, which sets up the next species or reports the end. The steps are
 * chained through BounceWriter completion callbacks wrapped by then(), which stops once report has
 * run. report calls onEnd at most once.
 */
#include "cutscenes/MagicBattle.h"

#include "battle/BattleRenderer.h"
#include "battle/ManaSlider.h"
#include "cutscenes/_MagicBattle/SpellTypes.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "platform/Matrix.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"
#include "shell/Screens.h"
#include "skill/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "ui/ChoiceDialog.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ysmar::cutscenes {

using platform::Event;

// Indexed by element; useType checks EType::valid before indexing.
const std::array<int, 17> MagicBattle::typeSFX = {7, 8, 9, 10, 11, 12, 13, 7, 7, 15, 3, 17, 28, 18, 19, 20, 29};

namespace {

constexpr std::uint32_t GREEN = 0x60E000;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREY = 0xCCCCCC;
constexpr std::uint32_t GOLD = 0xFFE981;

// The bouncing-text character that shows an element's icon.
std::string iconChar(int element) {
    // The text font draws each element's icon at character code element + 7.
    return std::string(1, static_cast<char>(element + 7));
}

std::shared_ptr<ui::Text> label(std::uint32_t colour, int width, int align, const std::string& s, double x,
                                double y) {
    auto t = std::make_shared<ui::Text>(colour, 10, width, align, s);
    t->setX(x);
    t->setY(y);
    return t;
}

std::uint32_t colourOf(double m) {
    // A modifier above 1 shows green, below 1 red, and exactly 1 grey.
    return m > 1 ? GREEN : (m < 1 ? RED : GREY);
}

}  // namespace

MagicBattle::MagicBattle(int /*location*/, OnEnd onEnd) : onEnd_(std::move(onEnd)) {
    enemy = std::make_shared<platform::Sprite>();
    panel = std::make_shared<platform::Sprite>();
    ui::Frame::drawBottomFrame(panel->graphics(), 0, 160, 320, 64);
    addEventListener(Event::ADDED_TO_STAGE, this, &MagicBattle::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &MagicBattle::destroy);
}

MagicBattle::~MagicBattle() {
    removeAllEventListeners();
}

std::shared_ptr<MagicBattle> MagicBattle::create(int location, OnEnd onEnd) {
    // build runs after make_shared because it calls shared_from_this.
    auto duel = std::make_shared<MagicBattle>(location, std::move(onEnd));
    duel->build(location);
    return duel;
}

void MagicBattle::build(int location) {
    addChild(enemy);
    BattleRenderer::setLocation(*this, location);

    if (Main::player) {
        panel->addChild(ManaSlider::create(Main::player));
    }
    // The god's portrait corner, with the window frame's edge beside it.
    auto portrait = std::make_shared<platform::Sprite>();
    portrait->setX(4);
    portrait->setY(188);
    Main::drawCore(portrait->graphics(), {0.5, 0.5, double(Main::SKILL_BG + 15)});
    auto god = Main::createCoreSprite(37);
    god->setAlpha(0.75);
    portrait->addChild(god);
    if (const auto& core = Main::getCore()) {
        auto& g = portrait->graphics();
        for (const double dx : {0.0, 30.0}) {
            const double x = dx == 0 ? 42.5 : 44.5;
            // Shifts the sheet so that its point (FRAME_X + dx, FRAME_Y) lands on the strip's
            // top-left corner, copying a 2-pixel-wide column.
            platform::Matrix m(1, 0, 0, 1, x - (Main::FRAME_X + dx), 0.5 - Main::FRAME_Y);
            g.beginBitmapFill(core, &m, false, false);
            g.drawRect(x, 0.5, 2, 32);
            g.endFill();
        }
    }
    panel->addChild(portrait);

    spells = std::make_shared<_MagicBattle::SpellTypes>(std::static_pointer_cast<MagicBattle>(shared_from_this()));
    spells->setX(60);
    spells->setY(188);
    panel->addChild(spells);

    followers = chooseFollowers();
    // The counters are reset before setFollower, which adds the first species' share to maxScore.
    score = maxScore = ct = 0;
    if (!followers.empty()) {
        setFollower(FollowerType::list[static_cast<std::size_t>(followers[0])]);
    }

    panel->addChild(label(GREEN, 0, 0, "Your Score:", 5, 10));
    your_score = label(GREEN, 20, 2, "0", 125, 10);
    panel->addChild(your_score);
    panel->addChild(label(RED, 0, 0, "Ell's Score:", 165, 10));
    ell_score = label(RED, 20, 2, "0", 295, 10);
    panel->addChild(ell_score);
}

std::vector<int> MagicBattle::chooseFollowers() {
    std::vector<int> candidates;
    // Only the first CANDIDATES species are considered, and null or too-rare ones are skipped.
    const int n = std::min<int>(CANDIDATES, static_cast<int>(FollowerType::list.size()));
    for (int i = 0; i < n; ++i) {
        const auto& s = FollowerType::list[static_cast<std::size_t>(i)];
        if (s && s->rareness <= MAX_RARENESS) {
            candidates.push_back(i);
        }
    }
    std::vector<int> chosen;
    std::vector<int> keys;
    // When the candidates run out before six distinct pairs are found, the duel is shorter.
    while (static_cast<int>(chosen.size()) < TURNS && !candidates.empty()) {
        // The index is clamped in case next() returns 1. The pick is then swap-removed, so no
        // species is drawn twice.
        const auto r = static_cast<std::size_t>(std::floor(platform::Random::next() * double(candidates.size())));
        const std::size_t at = std::min(r, candidates.size() - 1);
        const int pick = candidates[at];
        candidates[at] = candidates.back();
        candidates.pop_back();
        const auto& types = FollowerType::list[static_cast<std::size_t>(pick)]->types;
        const int first = types.empty() ? 0 : types[0];
        const int second = types.size() > 1 ? types[1] : 0;
        // Encodes the pair of types, with a missing second type counted as 0. Example: {3, 5}
        // gives 3 + 6 * 17 = 105, and {3} gives 20, the same key as {3, 0}. A pick whose key is
        // already taken is dropped.
        const int key = first + (second + 1) * 17;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            continue;
        }
        keys.push_back(key);
        chosen.push_back(pick);
    }
    return chosen;
}

// Maps a modifier to a score step: below 0.5 gives -2, from 0.5 up to 1 gives -1, exactly 1 gives
// 0, up to 2 gives 1, and above 2 gives 2. So 0.5 scores -1 and 4 scores 2.
int MagicBattle::_logI(double m) {
    if (m < 0.5) {
        return -2;
    }
    if (m < 1) {
        return -1;
    }
    if (m == 1) {
        return 0;
    }
    return m <= 2 ? 1 : 2;
}

void MagicBattle::start() {
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(shared_from_this(), false);
        Main::instance->inner->addChild(panel);
    }
}

void MagicBattle::onEscape() {
    std::weak_ptr<MagicBattle> weak = std::static_pointer_cast<MagicBattle>(shared_from_this());
    // Weak, so the open menu does not keep the duel alive.
    Main::openMenuLater(ui::Window::create<ui::ChoiceDialog>(
        std::vector<std::string>{"Options", "Give Up"}, std::vector<int>{42, 38},
        [weak](int index) {
            if (auto duel = weak.lock()) {
                duel->selectMenu(index);
            }
        },
        std::nullopt));
}

void MagicBattle::selectMenu(int index) {
    if (index == 0) {
        Main::openMenuLater(Screens::optionsMenu(true));
    } else if (index == 1) {
        // Giving up reports a score of 0 out of 0.
        report(0, 0, true);
    }
}

void MagicBattle::playVictoryLoop() {
    Main::playBGM("Victory_loop");
}

void MagicBattle::report(int s, int max, bool gaveUp) {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (onEnd_) {
        // Moved out and cleared before the call, so a report re-entered from done finds finished_
        // set and no callback.
        auto done = std::move(onEnd_);
        onEnd_ = nullptr;
        done(s, max, gaveUp);
    }
}

std::function<void()> MagicBattle::then(void (MagicBattle::*step)()) {
    std::weak_ptr<MagicBattle> weak = std::static_pointer_cast<MagicBattle>(shared_from_this());
    return [weak, step] {
        // A duel that has reported (given up) carries no turn on.
        if (auto duel = weak.lock(); duel && !duel->finished_) {
            ((*duel).*step)();
        }
    };
}

std::shared_ptr<platform::DisplayObject> MagicBattle::figure() const {
    // Child 0 is the current figure; higher indices are older figures sliding out.
    return enemy->numChildren() > 0 ? enemy->getChildAt(0) : nullptr;
}

void MagicBattle::setFollower(const std::shared_ptr<FollowerType>& species) {
    type = species;
    auto s = std::make_shared<platform::Sprite>();
    std::vector<double> list;
    species->draw(-15.5, -15.5, list);
    Main::drawCore(s->graphics(), list);

    const int first = species->types.empty() ? 0 : species->types[0];
    const int second = species->types.size() > 1 ? species->types[1] : -1;
    // With one type, its icon and name move 42 pixels right to sit centred.
    const double shift = second == -1 ? 42 : 0;
    auto icon = Main::createCoreSprite(first + 15);
    icon->setX(-84 + shift);
    icon->setY(26.5);
    s->addChild(icon);
    s->addChild(label(GOLD, 0, 0, EType::type_names[static_cast<std::size_t>(first)], -68 + shift, 31.5));
    if (second != -1) {
        auto icon2 = Main::createCoreSprite(second + 15);
        icon2->setX(5);
        icon2->setY(26.5);
        s->addChild(icon2);
        s->addChild(label(GOLD, 0, 0, EType::type_names[static_cast<std::size_t>(second)], 23, 31.5));
        s->addChild(label(0xFFFFFF, 0, 0, "/", -5, 31.5));
    }
    // Starts off-screen at 360; enter_frame moves it 20 pixels a frame and stops at 160 after 10
    // frames.
    s->setX(360);
    s->setY(66);
    // Inserting at index 0 pushes the previous figure to index 1, where enter_frame slides it
    // away.
    enemy->addChildAt(s, 0);

    // r[0] is added to maxScore, and r[1] becomes Ell's element for this turn.
    const auto r = spells->setType(*species);
    maxScore += r[0];
    ell_type = r[1];
}

void MagicBattle::init(Event&) {
    // Removed first so that coming back to the stage never registers the listener twice.
    removeEventListener(Event::ENTER_FRAME, this, &MagicBattle::enter_frame);
    addEventListener(Event::ENTER_FRAME, this, &MagicBattle::enter_frame);
}

void MagicBattle::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &MagicBattle::enter_frame);
}

void MagicBattle::enter_frame(Event&) {
    if (Main::isPaused() || enemy->numChildren() == 0) {
        return;
    }
    auto current = enemy->getChildAt(0);
    if (current->x() > 160) {
        current->setX(current->x() - 20);
    }
    for (int i = enemy->numChildren() - 1; i >= 1; --i) {
        auto old = enemy->getChildAt(i);
        // Older figures move left 20 pixels a frame and are removed once past -40.
        if (old->x() < -40) {
            enemy->removeChildAt(i);
        } else {
            old->setX(old->x() - 20);
        }
    }
}

void MagicBattle::useType(int element) {
    if (Main::isPaused() || finished_ || !type || !EType::valid(element)) {
        return;
    }
    // The choices stay empty for the rest of the turn; the next setFollower calls setType again.
    spells->removeChildren();
    skill::SkillAnim::playSFXInstant(typeSFX[static_cast<std::size_t>(element)]);
    const double m = EType::getMod(element, *type);
    score += _logI(m);
    // ct counts the turns taken, and nextType uses it as the index of the next species.
    ct += 1;
    showBreakdown(element);
    your_score->setText(std::to_string(score));
    showDamage(element, then(&MagicBattle::showEll));
}

void MagicBattle::showBreakdown(int element) {
    const int first = type->types.empty() ? 0 : type->types[0];
    const int second = type->types.size() > 1 ? type->types[1] : -1;
    if (second == -1) {
        showText(element, first, 0);
    } else {
        showText(element, first, -42);
        showText(element, second, 42);
    }
}

void MagicBattle::showDamage(int element, std::function<void()> next) {
    const double m = EType::getMod(element, *type);
    // Example: m 2 gives "2X DMG", while m 0.25 gives "1/4 DMG" from the rounded reciprocal.
    const std::string text = m >= 1 ? std::to_string(static_cast<int>(std::floor(m + 0.5))) + "X DMG"
                                    : "1/" + std::to_string(static_cast<int>(std::floor(1 / m + 0.5))) + " DMG";
    auto fig = figure();
    const double fx = fig ? fig->x() : 160, fy = fig ? fig->y() : 66;
    // Centred on the figure at about 10 pixels per character, in the duel's own coordinates plus
    // its x.
    addChild(ui::BounceWriter::create(colourOf(m), 20, text, fx + x() - 10.0 * double(text.size()), fy - 10, 32,
                                      32, std::move(next)));
}

void MagicBattle::showEll() {
    const std::string text = "Ell casts " + iconChar(ell_type) + " " +
                             EType::type_names[static_cast<std::size_t>(ell_type)];
    addChild(ui::BounceWriter::create(RED, 10, text, (320 - 10.0 * double(text.size())) / 2, 145, 24, 0,
                                      then(&MagicBattle::showEll2)));
}

void MagicBattle::showEll2() {
    skill::SkillAnim::playSFXInstant(typeSFX[static_cast<std::size_t>(ell_type)]);
    showBreakdown(ell_type);
    // Ell's label shows maxScore, which setFollower has raised for this species.
    ell_score->setText(std::to_string(maxScore));
    showDamage(ell_type, then(&MagicBattle::nextType));
}

void MagicBattle::nextType() {
    // After Ell's move either the next chosen species comes in or the duel reports the final score
    // and maxScore.
    if (ct < static_cast<int>(followers.size())) {
        setFollower(FollowerType::list[static_cast<std::size_t>(followers[static_cast<std::size_t>(ct)])]);
    } else {
        report(score, maxScore, false);
    }
}

void MagicBattle::showText(int a, int d, double offset) {
    const double m = EType::entry(a, d);
    // Example: attack a against type d with modifier 2 reads icon(a) "x" icon(d) "=1", followed by
    // the marker character and shown green.
    std::string text = iconChar(a) + "x" + iconChar(d) + "=" + std::to_string(_logI(m));
    std::uint32_t colour = GREY;
    if (m > 1) {
        text += '\x06';
        colour = GREEN;
    } else if (m < 1) {
        text += '\x05';
        colour = RED;
    }
    auto fig = figure();
    const double fx = fig ? fig->x() : 160, fy = fig ? fig->y() : 66;
    // An offset of -42 or 42 sets the two breakdowns of a two-type species apart.
    addChild(ui::BounceWriter::create(colour, 10, text, fx + offset - 5.0 * double(text.size()), fy + 24, 48, 0));
}

}  // namespace ysmar::cutscenes

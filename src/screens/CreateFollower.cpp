/*
 * Builds the species designer on a fresh FollowerType with default values; created lays out one
 * control per property, and each control writes straight into that type. Sub-windows for look,
 * description, element type, power, alignment and skills call back through weak pointers into the
 * matching set method. Spinners call the update methods, which recompute the strength rating.
 * accept checks the rating, then the name, then clashes with the added species, and only then
 * closes and hands the type to the creator.
 */
#include "screens/CreateFollower.h"

#include "model/CustomFollower.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "platform/MouseEvent.h"
#include "screens/CreateFollowerAppearance.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/SelectSkill.h"
#include "screens/SelectType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/EditDesc.h"
#include "ui/Frame.h"
#include "ui/PickList.h"
#include "ui/SelectChoice.h"

#include <algorithm>
#include <vector>

namespace ysmar::ui {

namespace createfollower {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t RED = 0xFF0000;
// The palette codes of a dialogue text: red, then white again.
const std::string ERROR_PREFIX = std::string("\x02") + "ERROR:" + std::string("\x01");

bool blank(const std::string& s) {
    // An empty name counts as blank too; only spaces are looked for, so a tab is not blank.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

void openErrorBox(const std::string& text, int lines) {
    // Shows text in a DialogBox opened through Main::openMenuLater with no handler and the given
    // number of lines.
    Main::openMenuLater(Window::create<DialogBox>(text, DialogBox::Handler{}, true, 0, 30, lines));
}

}  // namespace createfollower

CreateFollower::CreateFollower(std::function<void(std::shared_ptr<FollowerType>)> onCreate,
                               std::shared_ptr<CustomFollower> image)
    : ScrollList(280, 420, true), type(std::make_shared<FollowerType>()), onCreate_(std::move(onCreate)) {
    // Starting values: element type 0 and none as second, four empty skills and stats of 8 HP, 0
    // MP, 8 SKL and 8 DEF; setDifficulty rates them before any widget exists.
    type->name = "Unnamed";
    type->desc = "";
    type->id = 999;
    type->types = {0, -1};
    type->alignment = FollowerType::NEUTRAL;
    type->power = FollowerType::DIVINE;
    type->warrior = true;
    // A look given by the caller is kept; otherwise a new default one is made.
    type->image = image ? std::move(image) : std::make_shared<CustomFollower>();
    type->skills.assign(4, skill::Skill::NOTHING);
    type->hp = 8;
    type->mp = 0;
    type->skl = 8;
    type->def = 8;
    setDifficulty();
}

void CreateFollower::created() {
    auto label = [this](const std::string& text, double x, double y) { inner_->addChild(Text::label(text, x, y)); };

    icon = std::make_shared<platform::Sprite>();
    icon->setX(4);
    icon->setY(9);
    inner_->addChild(icon);
    drawIcon();
    // Widgets are made before the methods that draw into them: drawIcon needs icon, updateType
    // needs type1 and type2, and updateSkills needs skills.
    onClick(*icon, [this] { changeImage(); });

    label("NAME:", 46, 10);
    fname = TextField::create(14, [this] { accept(); }, type->name);
    fname->setX(106);
    fname->setY(10);
    inner_->addChild(fname);

    label("DESC:", 46, 37);
    desc = addRow(106, 37, 166, 26, [this] { createDesc(); });
    setLabel(*desc, "..");

    label("TYPE:", 4, 64);
    type1 = addRow(64, 64, 96, 26, [this] { createType(0); });
    label("/", 158, 64);
    type2 = addRow(182, 64, 96, 26, [this] { createType(1); });
    updateType(*type1, 0);
    updateType(*type2, 1);

    label("POWER:", 4, 91);
    power = addRow(74, 91, 86, 26, [this] { createPower(); });
    setLabel(*power, FollowerType::power_names[static_cast<std::size_t>(type->power)]);
    label("/", 158, 91);
    alignment = addRow(182, 91, 86, 26, [this] { createAlign(); });
    setLabel(*alignment, FollowerType::alignment_names[static_cast<std::size_t>(type->alignment)]);

    label("STATS:", 4, 112);
    auto spinner = [this](int min, int max, int value, double x, double y, void (CreateFollower::*handler)(Spinner&)) {
        auto s = Spinner::create(min, max, value);
        s->setX(x);
        s->setY(y);
        s->onChange = [this, handler](Spinner& changed) { (this->*handler)(changed); };
        inner_->addChild(s);
        return s;
    };
    // Stat ranges are HP 3 to 16, SKL 4 to 16 and DEF 4 to 14; each spinner calls its update
    // method on a change.
    spinner(3, 16, type->hp, 14, 124, &CreateFollower::updateHP);
    label(" HP", 4, 145);
    // MP may rise above 0 only for Arcane; the starting power is Divine, so MP starts locked at 0
    // until setPower changes the maximum.
    mana = spinner(0, type->power == FollowerType::ARCANE ? 10 : 0, type->mp, 142, 124, &CreateFollower::updateMP);
    label(" MP", 132, 145);
    spinner(4, 16, type->skl, 14, 180, &CreateFollower::updateSKL);
    label("SKL", 4, 201);
    spinner(4, 14, type->def, 142, 180, &CreateFollower::updateDEF);
    label("DEF", 132, 201);

    label("SKILLS:", 4, 236);
    skills = std::make_shared<platform::Sprite>();
    skills->setX(4);
    skills->setY(248);
    inner_->addChild(skills);
    updateSkills();

    // The rating starts red and turns white only once updateStats finds it within the bounds.
    strength = Text::label("STRENGTH: " + std::to_string(type->difficulty), 4, 384, createfollower::RED);
    inner_->addChild(strength);
    auto done = Button::create("Done", [this] { accept(); });
    done->setX(200);
    done->setY(386);
    inner_->addChild(done);
    label("Must be between 2-" + std::to_string(MAX_STRENGTH), 4, 396);
    label("Based on skills and stats.", 4, 408);

    PickList::addTitle(*this, width_, "Create Follower Type");
}

std::shared_ptr<platform::Sprite> CreateFollower::addRow(double x, double y, int w, int h, std::function<void()> act) {
    auto row = std::make_shared<platform::Sprite>();
    row->setX(x);
    row->setY(y);
    // The panel starts 8 left of and above the row's origin, so a label at (0, 0) sits inside it.
    Frame::drawFrame(row->graphics(), -8, -8, w, h, true);
    inner_->addChild(row);
    onClick(*row, std::move(act));
    return row;
}

void CreateFollower::setLabel(platform::Sprite& row, const std::string& text) {
    // A new label replaces whatever the row showed.
    Main::removeAllChildren(row);
    row.addChild(Text::label(text, 0, 0, Main::LINK_COLOR));
}

void CreateFollower::onClick(platform::Sprite& target, std::function<void()> act) {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    // A release that ends a drag, or comes while the designer is paused or closing, is ignored;
    // the weak pointer keeps the listener from holding the designer.
    target.addEventListener(platform::MouseEvent::MOUSE_UP, [weak, act = std::move(act)](platform::Event&) {
        auto designer = weak.lock();
        if (!designer || designer->isMoving() || designer->isPaused() || designer->isClosing()) {
            return;
        }
        Main::playSFX("click");
        act();
    });
}

void CreateFollower::drawIcon() {
    auto& g = icon->graphics();
    // Clearing first keeps redraws from stacking on the old image.
    g.clear();
    Frame::drawFrame(g, 0, 0, 38, 38, true);
    if (type->image) {
        type->image->drawRev(g, 3.5, 3.5);
    }
}

void CreateFollower::setDifficulty() {
    type->difficulty = type->computeDifficulty();
    // Rareness follows the rating: a strength of 5 gives 20.
    type->rareness = 4 * type->difficulty;
}

void CreateFollower::updateStats() {
    setDifficulty();
    // Before created the label does not exist yet, so only the rating is renewed.
    if (!strength) {
        return;
    }
    strength->setText("STRENGTH: " + std::to_string(type->difficulty));
    // White only for ratings from 2 to 7, red outside.
    const bool within = type->difficulty >= MIN_STRENGTH && type->difficulty <= MAX_STRENGTH;
    strength->setColor(within ? createfollower::WHITE : createfollower::RED);
}

void CreateFollower::changeImage() {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    // The appearance window gets the current look and answers into updateImage, unless the
    // designer is gone by then.
    Main::openMenuLater(Window::create<CreateFollowerAppearance>(
        [weak](std::shared_ptr<CustomFollower> look) {
            if (auto designer = weak.lock()) {
                designer->updateImage(std::move(look));
            }
        },
        type->image));
}

void CreateFollower::updateImage(std::shared_ptr<CustomFollower> look) {
    type->image = std::move(look);
    drawIcon();
}

void CreateFollower::setDesc(const std::string& text) {
    type->desc = text;
    // Only the first 12 characters are shown: "A fierce beast" reads "A fierce bea..", and an
    // empty text reads just "..".
    setLabel(*desc, text.substr(0, 12) + "..");
}

void CreateFollower::createDesc() {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    Main::openMenuLater(Window::create<EditDesc>(
        [weak](const std::string& text) {
            if (auto designer = weak.lock()) {
                designer->setDesc(text);
            }
        },
        type->desc));
}

void CreateFollower::updateType(platform::Sprite& row, int slot) {
    Main::removeAllChildren(row);
    const int t = slot == 0 ? type->types[0] : type->types[1];
    // -1 or any value past the known types shows "None" without a picture.
    if (t < 0 || t >= EType::N_TYPE) {
        row.addChild(Text::label("None", 20, 0, Main::LINK_COLOR));
        return;
    }
    auto picture = Main::createCoreSprite(15 + t);
    picture->setY(-5);
    row.addChild(picture);
    row.addChild(Text::label(EType::type_names[static_cast<std::size_t>(t)], 20, 0, Main::LINK_COLOR));
}

void CreateFollower::createType(int slot) {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    Main::openMenuLater(Window::create<SelectType>(slot, [weak](int s, int value) {
        if (auto designer = weak.lock()) {
            designer->setType(s, value);
        }
    }));
}

void CreateFollower::setType(int slot, int value) {
    // A slot outside 0 and 1, or an unchanged value, does nothing.
    if (slot < 0 || slot > 1 || type->types[static_cast<std::size_t>(slot)] == value) {
        return;
    }
    type->types[static_cast<std::size_t>(slot)] = value;
    // The same type twice becomes one: types 3 and 5 with slot 1 set to 3 end as 3 and none.
    if (type->types[0] == type->types[1]) {
        type->types[1] = -1;
    }
    updateType(*type1, 0);
    updateType(*type2, 1);
    // The skill rows are redrawn because they are drawn from the type.
    updateSkills();
}

void CreateFollower::setPower(int p) {
    if (p < 0 || p > 2) {
        return;
    }
    type->power = p;
    setLabel(*power, FollowerType::power_names[static_cast<std::size_t>(p)]);
    updateSkills();
    if (p == FollowerType::ARCANE) {
        // Arcane opens MP up to 10 and rerates the species.
        mana->_setMax(10);
        updateStats();
    } else {
        // Mana exists only for Arcane species.
        mana->setValue(0);
        mana->_setMax(0);
    }
}

void CreateFollower::createPower() {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    Main::openMenuLater(Window::create<SelectChoice>(
        std::vector<std::string>(FollowerType::power_names.begin(), FollowerType::power_names.end()),
        [weak](int p) {
            if (auto designer = weak.lock()) {
                designer->setPower(p);
            }
        },
        "Set Power:"));
}

void CreateFollower::setAlign(int a) {
    if (a < 0 || a > 2) {
        return;
    }
    type->alignment = a;
    setLabel(*alignment, FollowerType::alignment_names[static_cast<std::size_t>(a)]);
}

void CreateFollower::createAlign() {
    std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
    Main::openMenuLater(Window::create<SelectChoice>(
        std::vector<std::string>(FollowerType::alignment_names.begin(), FollowerType::alignment_names.end()),
        [weak](int a) {
            if (auto designer = weak.lock()) {
                designer->setAlign(a);
            }
        },
        "Set Align:"));
}

void CreateFollower::setSkill(int slot, int id) {
    // Slots run 0 to 3; setting the skill a slot already has does nothing.
    if (slot < 0 || slot > 3 || type->skills[static_cast<std::size_t>(slot)] == id) {
        return;
    }
    type->skills[static_cast<std::size_t>(slot)] = id;
    // The empty skill may fill many slots, so it clears no other slot. With A, B, empty, empty and
    // A set in slot 2, the slots become empty, B, A, empty.
    if (id != skill::Skill::NOTHING) {
        // No skill twice: another slot holding it falls back to the empty skill.
        for (std::size_t s = 0; s < type->skills.size(); ++s) {
            if (static_cast<int>(s) != slot && type->skills[s] == id) {
                type->skills[s] = skill::Skill::NOTHING;
            }
        }
    }
    updateSkills();
    updateStats();
}

void CreateFollower::updateSkills() {
    Main::removeAllChildren(*skills);
    for (int s = 0; s < 4; ++s) {
        // Each slot's id indexes Skill::list directly.
        const auto& skill = *skill::Skill::list[static_cast<std::size_t>(type->skills[static_cast<std::size_t>(s)])];
        // Rows are 34 apart; the last argument is 1 for slot 0 and 5 times the slot after that, so
        // 1, 5, 10 and 15.
        auto row = FollowerTypeInfo::addSpell(*type, skill, *skills, 0, 34.0 * s, true, nullptr, s == 0 ? 1 : 5 * s);
        std::weak_ptr<CreateFollower> weak = std::static_pointer_cast<CreateFollower>(shared_from_this());
        // A row click opens SelectSkill for that slot of the type, and its answer goes to
        // setSkill.
        onClick(*row, [weak, s] {
            auto designer = weak.lock();
            if (!designer) {
                return;
            }
            Main::openMenuLater(Window::create<SelectSkill>(designer->type, s, [weak](int slot, int id) {
                if (auto d = weak.lock()) {
                    d->setSkill(slot, id);
                }
            }));
        });
    }
}

void CreateFollower::updateHP(Spinner& s) {
    // Each stat spinner copies its value into the type and rerates it.
    type->hp = s.getValue();
    updateStats();
}

void CreateFollower::updateMP(Spinner& s) {
    type->mp = s.getValue();
    updateStats();
}

void CreateFollower::updateSKL(Spinner& s) {
    type->skl = s.getValue();
    updateStats();
}

void CreateFollower::updateDEF(Spinner& s) {
    type->def = s.getValue();
    updateStats();
}

void CreateFollower::showError(const std::string& message) {
    std::string text;
    // The prefixed message is wrapped to 30 columns into text; the box gets at least one line.
    const int lines = DialogBox::breakLines(text, createfollower::ERROR_PREFIX + " " + message, 30, 0, 5);
    createfollower::openErrorBox(text, std::max(1, lines));
}

void CreateFollower::accept() {
    using createfollower::ERROR_PREFIX;
    // A second Done or Enter during the close does nothing.
    if (isClosing()) {
        return;
    }
    // The rating is checked first, against a freshly computed value.
    setDifficulty();
    if (type->difficulty < MIN_STRENGTH) {
        createfollower::openErrorBox(ERROR_PREFIX + " Strength is too low!\nTry increasing stats, or\nchoosing stronger skills.", 3);
        return;
    }
    if (type->difficulty > MAX_STRENGTH) {
        createfollower::openErrorBox(ERROR_PREFIX + " Strength is too high!\nTry decreasing stats, or\nchoosing weaker skills.", 3);
        return;
    }
    // The name is taken from the field only here, so typing alone never changes the type.
    type->name = fname->getText();
    // A species is known by its name: an empty one is refused like any other clash.
    if (createfollower::blank(type->name)) {
        createfollower::openErrorBox(ERROR_PREFIX + " The name is blank!\nPlease enter a name.", 2);
        return;
    }
    // A clash with a species already added yields a message, which is shown wrapped.
    if (auto message = FollowerType::checkDuplicate(*type, Main::getAddTypes())) {
        showError(*message);
        return;
    }
    markReported();
    beginClose();
    // onCreate_ is copied, not moved, and may be empty; the creator gets the same type object the
    // designer edited.
    if (auto create = onCreate_) {
        create(type);
    }
}

}  // namespace ysmar::ui

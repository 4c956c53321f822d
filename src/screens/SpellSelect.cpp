/*
 * Draws the god's spell tree and handles learning from it. Spells 0 and 1 are standalone icons,
 * and the rest form wings of eight ids that start where wingBase says. created places the wings
 * and icons in one of two layouts, chosen by alignment. It also draws the requirement connectors
 * into a single arrows sprite and adds the hotbar outside battle. Picking an icon goes through
 * _selectSpell, which opens a SpellInfo whose learn action raises the spell's level. selectSpell's
 * callback then refreshes the counters, the icon, the connectors and the hotbar.
 */
#include "screens/SpellSelect.h"

#include "battle/SpellButtons.h"
#include "model/Ysmar.h"
#include "screens/SpellInfo.h"
#include "screens/_SpellSelect/SpellIcon.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace ysmar::ui {

using skill::Spell;

namespace {

// Connector colours: green once the child's requirement is met, white before that.
constexpr std::uint32_t MET = 0x66FF66;
constexpr std::uint32_t UNMET = 0xFFFFFF;

struct Rect {
    double x, y, w, h;
};

// A connector: its coloured bars in one fill, then their one-pixel black outline.
void connector(platform::Graphics& g, std::uint32_t colour, std::initializer_list<Rect> bars,
               std::initializer_list<Rect> outline) {
    g.beginFill(colour, 1);
    for (const auto& r : bars) {
        g.drawRect(r.x, r.y, r.w, r.h);
    }
    g.endFill();
    g.beginFill(0x000000, 1);
    for (const auto& r : outline) {
        g.drawRect(r.x, r.y, r.w, r.h);
    }
    g.endFill();
}

std::shared_ptr<Spell> spellAt(int id) {
    // Null for any id that Spell::valid rejects, so callers skip empty slots.
    return Spell::valid(id) ? Spell::list[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace

namespace {

// The height of the wings and the points line.
int wingsHeight(const Ysmar& god) {
    return god.alignment == 1 ? 172 : 152;
}

}  // namespace

SpellSelect::SpellSelect(std::shared_ptr<Ysmar> ysmar, std::shared_ptr<Text> link)
    : Window(280, wingsHeight(*ysmar) + (Main::isBattle() ? 0 : HOTBAR_ROOM), 1, true, 2, true),
      ysmar(std::move(ysmar)), skills(std::move(link)) {}

int SpellSelect::wingBase(int wing) {
    // Wing 0 starts at id 18, wing 1 at 2 and wing 2 at 10; each covers eight ids from its base.
    return wing == 0 ? 18 : (wing - 1) * 8 + 2;
}

int SpellSelect::levelOf(const Ysmar& god, int spell) {
    // Ids past spell_lvls count as unlearnt.
    return spell >= 0 && static_cast<std::size_t>(spell) < god.spell_lvls.size()
               ? god.spell_lvls[static_cast<std::size_t>(spell)]
               : 0;
}

bool SpellSelect::requirementMet(const Ysmar& god, const Spell& spell) {
    // A parent outside spell_lvls reads as level 0, so the requirement is then met only for a
    // p_level of 0 or less.
    return levelOf(god, spell.parent) >= spell.p_level;
}

void SpellSelect::created() {
    // Read before the rest is built, since the label at the end shows it.
    spells = ysmar->spellsAvailable();
    arrows = std::make_shared<platform::Sprite>();
    updateArrows();
    addChild(arrows);
    if (ysmar->alignment == 1) {
        addWing(1, 4, 4, true, pos2);
        addIcon(0, 4, 38);
        addIcon(1, 144, 38);
        addWing(2, 4, 74, false, pos);
        addWing(0, 140, 74, false, pos);
    } else {
        addWing(ysmar->alignment, 4, 4, true, pos);
        addWing(1, 140, 4, false, pos);
        addIcon(0, 208, 104);
        addIcon(1, 242, 104);
    }
    if (!Main::isBattle()) {
        hotbar = SpellButtons::create(ysmar, nullptr);
        hotbar->setX(HOTBAR_X);
        hotbar->setY(wingsHeight(*ysmar));
        addChild(hotbar);
    }
    if (closeButton_) {
        addChild(closeButton_);
    }
    text = Text::label("Spells Available: " + std::to_string(spells), 4, ysmar->alignment == 1 ? 160 : 140);
    addChild(text);
}

void SpellSelect::addIcon(int id, double x, double y) {
    auto spell = spellAt(id);
    if (!spell) {
        return;
    }
    auto self = std::static_pointer_cast<SpellSelect>(shared_from_this());
    auto icon = _SpellSelect::SpellIcon::create(self, spell, levelOf(*ysmar, id) > 0, x, y);
    addChild(icon);
    icons_.push_back(icon);
}

void SpellSelect::addWing(int wing, double x, double y, bool extended, const std::array<int, 12>& offsets) {
    const int base = wingBase(wing);
    for (int i = 0; i < 6; ++i) {
        // offsets holds x,y pairs; slot i uses entries 2i and 2i+1.
        addIcon(base + i, x + offsets[2 * i], y + offsets[2 * i + 1]);
    }
    if (!extended) {
        return;
    }
    for (int i = 6; i < 8; ++i) {
        auto spell = spellAt(base + i);
        if (!spell) {
            continue;
        }
        // Extended slots 6 and 7 sit at their parent's offset plus the third slot's offset pair.
        // For example, parent 1 gives offsets[2]+offsets[4] and offsets[3]+offsets[5]. A parent
        // outside the wing's first six slots skips the slot.
        const int p = spell->parent - base;
        if (p < 0 || p > 5) {
            continue;
        }
        addIcon(base + i, x + offsets[2 * p] + offsets[4], y + offsets[2 * p + 1] + offsets[5]);
    }
}

void SpellSelect::updateArrows() {
    // Cleared first, because the connectors are redrawn after every learn.
    arrows->graphics().clear();
    if (ysmar->alignment == 1) {
        addArrows(1, 4, 4, true, false);
        addArrows(2, 4, 74, false, true);
        addArrows(0, 140, 74, false, true);
    } else {
        addArrows(ysmar->alignment, 4, 4, true, true);
        addArrows(1, 140, 4, false, true);
    }
}

void SpellSelect::addArrows(int wing, double X, double Y, bool extended, bool narrow) {
    auto& g = arrows->graphics();
    const int base = wingBase(wing);
    for (int r = 0; r < 2; ++r) {
        auto child = spellAt(base + 2 + 2 * r);
        // Row r is coloured by whether slot r's level reaches the p_level of slot 2+2r; a missing
        // child counts as unmet.
        const bool met = child && levelOf(*ysmar, base + r) >= child->p_level;
        const std::uint32_t c = met ? MET : UNMET;
        if (narrow) {
            // Narrow rows repeat every 68 pixels.
            const double R = X + 68 * r;
            connector(g, c,
                      {{R + 33, Y + 32, 2, 9}, {R + 16, Y + 41, 34, 2}, {R + 16, Y + 43, 2, 8}, {R + 50, Y + 41, 2, 10}},
                      {{R + 32, Y + 32, 1, 9},
                       {R + 35, Y + 32, 1, 9},
                       {R + 16, Y + 40, 16, 1},
                       {R + 36, Y + 40, 16, 1},
                       {R + 18, Y + 43, 32, 1},
                       {R + 15, Y + 40, 1, 11},
                       {R + 52, Y + 40, 1, 11},
                       {R + 18, Y + 44, 1, 7},
                       {R + 49, Y + 44, 1, 7}});
        } else {
            // Wide rows repeat every 140 pixels.
            const double R = X + 140 * r;
            connector(g, c, {{R + 32, Y + 16, 19, 2}, {R + 41, Y + 18, 2, 32}, {R + 41, Y + 50, 10, 2}},
                      {{R + 32, Y + 15, 19, 1},
                       {R + 32, Y + 18, 9, 1},
                       {R + 43, Y + 18, 8, 1},
                       {R + 40, Y + 19, 1, 33},
                       {R + 43, Y + 19, 1, 30},
                       {R + 40, Y + 52, 11, 1},
                       {R + 43, Y + 49, 8, 1}});
        }
    }
    if (!extended) {
        return;
    }
    // The same table addWing used for this wing: pos for the narrow layout, pos2 for the wide one.
    const auto& offsets = narrow ? pos : pos2;
    for (int i = 6; i < 8; ++i) {
        auto spell = spellAt(base + i);
        if (!spell) {
            continue;
        }
        const int p = spell->parent - base;
        if (p < 0 || p > 5) {
            continue;
        }
        const double P = X + offsets[2 * p], Q = Y + offsets[2 * p + 1];
        // Coloured by the extended spell's own parent requirement.
        const std::uint32_t c = requirementMet(*ysmar, *spell) ? MET : UNMET;
        if (narrow) {
            connector(g, c, {{P + 16, Q + 32, 2, 19}}, {{P + 15, Q + 32, 1, 19}, {P + 18, Q + 32, 1, 19}});
        } else {
            connector(g, c, {{P + 32, Q + 16, 19, 2}}, {{P + 32, Q + 15, 19, 1}, {P + 32, Q + 18, 19, 1}});
        }
    }
}

void SpellSelect::selectSpell(_SpellSelect::SpellIcon& icon) {
    selectSpell(icon.spell->id);
}

void SpellSelect::selectSpell(int id) {
    auto spell = spellAt(id);
    if (!spell) {
        return;
    }
    std::weak_ptr<SpellSelect> weak = std::static_pointer_cast<SpellSelect>(shared_from_this());
    std::weak_ptr<_SpellSelect::SpellIcon> weakIcon;
    // The last icon with this id wins; without a match, the callback skips enabling.
    for (const auto& icon : icons_) {
        if (icon->spell->id == id) {
            weakIcon = icon;
        }
    }
    _selectSpell(ysmar, spell, spells, [weak, weakIcon](int points) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // points is the count left after the learn.
        self->spells = points;
        self->text->setText("Spells Available: " + std::to_string(points));
        if (self->skills) {
            self->skills->setText("Manage Spells (" + std::to_string(points) + ")");
        }
        if (auto i = weakIcon.lock()) {
            i->enable();
        }
        self->updateArrows();
        if (self->hotbar) {
            // A spell learnt for the first time may just have joined the hotbar.
            self->hotbar->updateHotbar();
        }
    });
}

void SpellSelect::_selectSpell(const std::shared_ptr<Ysmar>& ysmar, const std::shared_ptr<Spell>& spell, int points,
                               std::function<void(int)> onLearn) {
    if (!ysmar || !spell) {
        return;
    }
    const bool met = requirementMet(*ysmar, *spell);
    // A spell is learnable only with points left, below its max level and with its parent
    // requirement met.
    if (points > 0 && levelOf(*ysmar, spell->id) < spell->max_level && met) {
        SpellInfo::Learn learn = [ysmar, spell, points, onLearn = std::move(onLearn)] {
            const int lvl = levelOf(*ysmar, spell->id);
            // A first level joins the hotbar when the hotbar has fewer than 8 entries.
            if (lvl == 0 && ysmar->hotbar.size() < 8) {
                ysmar->hotbar.push_back(spell->id);
            }
            auto& levels = ysmar->spell_lvls;
            if (levels.size() <= static_cast<std::size_t>(spell->id)) {
                // Grows spell_lvls with zeros so the spell's id can be indexed.
                levels.resize(static_cast<std::size_t>(spell->id) + 1, 0);
            }
            levels[static_cast<std::size_t>(spell->id)] = lvl + 1;
            if (onLearn) {
                // points was captured when the window opened, so the callback receives that count
                // minus one.
                onLearn(points - 1);
            }
            Main::playSFX("holy");
            Main::openMenuLater(Window::create<DialogBox>(
                "Learned " + spell->name + " L" + std::to_string(lvl + 1), nullptr, true, 0, 30, 1));
        };
        Main::openMenuLater(Window::create<SpellInfo>(spell, std::move(learn), nullptr));
        return;
    }
    // Opens the window without a learn action. The parent is passed only when its requirement is
    // unmet, and SpellInfo then lists it under Requires.
    Main::openMenuLater(Window::create<SpellInfo>(spell, nullptr, met ? nullptr : spellAt(spell->parent)));
}

}  // namespace ysmar::ui

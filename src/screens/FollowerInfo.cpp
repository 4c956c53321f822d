/*
 * Draws follower status sheets and the shared painters that other screens reuse: bars, weapon
 * icons, rows and outlines. addInfo lays the sheet out and records the name, type and skills texts
 * and the two weapon row containers. mouse_up then hit-tests against these. A release on a weapon
 * row is left to the row's own handler, which opens ChangeEquipment. The choice writes sel_melee
 * or sel_ranged and redraws that row inside the same container. Other releases on the name, type
 * or skills text open the rename, species or skills window.
 */
#include "screens/FollowerInfo.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "screens/ChangeEquipment.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/HiddenFollowerTypeInfo.h"
#include "screens/ShowSkills.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/RenameFollower.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

namespace {

constexpr std::uint32_t SHEET_WHITE = 0xFFFFFF;

// Rounds half up: 2.5 gives 3, and -2.5 gives -2.
int barNearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// Each channel is clamped to 0–255 and packed as 0xRRGGBB, so (300, 128, -5) gives 0xFF8000.
std::uint32_t barRgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

std::shared_ptr<Text> sheetText(platform::Sprite& target, std::uint32_t colour, int width, int align,
                              const std::string& text, double x, double y) {
    auto t = std::make_shared<Text>(colour, 10, width, align, text);
    t->setX(x);
    t->setY(y);
    target.addChild(t);
    return t;
}

void sheetRowText(platform::Sprite& target, const std::string& text, double x, double y) {
    // splitRowText yields two lines; the second is drawn 11 pixels lower, and only when it is not
    // empty.
    auto lines = FollowerTypeInfo::splitRowText(text);
    sheetText(target, SHEET_WHITE, 0, 0, lines[0], x, y);
    if (!lines[1].empty()) {
        sheetText(target, SHEET_WHITE, 0, 0, lines[1], x, y + 11);
    }
}

// The bar sprite: the filled part in two halves, then a black outline around the whole.
void addBar(platform::Sprite& target, double x, double y, double width, const std::string& text, double fraction,
            std::uint32_t upper, std::uint32_t lower) {
    // A NaN fraction counts as 0, and the fill width is clamped to 0–width. The upper colour fills
    // rows 0–5 and the lower fills rows 5–10, and the text is laid over the bar across its full
    // width.
    const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    auto bar = std::make_shared<platform::Sprite>();
    bar->setX(x);
    bar->setY(y);
    auto& g = bar->graphics();
    g.beginFill(upper, 1);
    g.drawRect(0, 0, width * f, 5);
    g.endFill();
    g.beginFill(lower, 1);
    g.drawRect(0, 5, width * f, 5);
    g.endFill();
    g.beginFill(0x000000, 1);
    FollowerInfo::drawRect(g, 0, 0, width, 10);
    g.endFill();
    target.addChild(bar);
    sheetText(target, SHEET_WHITE, static_cast<int>(width), 1, text, x, y);
}

// The "?" on a plain background that stands for a missing weapon.
std::shared_ptr<platform::Sprite> questionIcon(double x, double y) {
    auto icon = std::make_shared<platform::Sprite>();
    icon->setX(x);
    icon->setY(y);
    // The plain background image is drawn at (0.5, 0.5) in place of an element background, and the
    // "?" is laid over it at 75% opacity.
    Main::drawCore(icon->graphics(), {0.5, 0.5, double(Main::SKILL_BG + 15)});
    auto mark = std::make_shared<Text>(SHEET_WHITE, 20, 32, 1, std::string("?"));
    mark->setY(6);
    mark->setAlpha(0.75);
    icon->addChild(mark);
    return icon;
}

const char* kindName(int kind) {
    // Every kind other than 1 is named "ranged".
    return kind == 1 ? "melee" : "ranged";
}

}  // namespace

FollowerInfo::FollowerInfo(std::shared_ptr<Follower> follower, bool canEdit, int height)
    : Window(280, height, 1, true, 2, true), follower(std::move(follower)), canEdit(canEdit) {}

void FollowerInfo::created() {
    if (follower) {
        addInfo(follower, *this, 4, 4, canEdit);
    }
}

std::string FollowerInfo::padZero(int n) {
    // padZero(5) gives "05", and padZero(12) gives "12".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void FollowerInfo::drawRect(platform::Graphics& g, double x, double y, double w, double h) {
    // Draws four 1-pixel strips around the box; for (0, 0, 180, 10) the outline covers -1 to 180
    // across and -1 to 10 down.
    g.drawRect(x - 1, y - 1, w + 2, 1);
    g.drawRect(x - 1, y + h, w + 2, 1);
    g.drawRect(x - 1, y, 1, h);
    g.drawRect(x + w, y, 1, h);
}

void FollowerInfo::addBarHP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                            double fraction) {
    const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    // HP goes from green to red as it drops. At f = 1 the upper half is (96, 224, 0) and the lower
    // (64, 192, 0). At f = 0.5 they are (192, 112, 0) and (128, 96, 0). At f = 0 the red is capped
    // at 255, giving (255, 0, 0), with a lower half of (192, 0, 0).
    addBar(target, x, y, width, text, f, barRgb(barNearest(std::min(255.0, 192 * (1.5 - f))), barNearest(224 * f), 0),
           barRgb(barNearest(std::min(255.0, 128 * (1.5 - f))), barNearest(192 * f), 0));
}

void FollowerInfo::addBarMP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                            double fraction) {
    const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    // Only the blue channel varies. The upper half goes from 77 at f = 0 to 255 at f = 1, and the
    // lower from 54 to 180.
    addBar(target, x, y, width, text, f, barRgb(0, 0, barNearest(255 * (0.3 + 0.7 * f))),
           barRgb(0, 0, barNearest(180 * (0.3 + 0.7 * f))));
}

void FollowerInfo::addBarEXP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                             double fraction) {
    const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    // v runs from 0.3 to 1.5, so the bar brightens into yellow and then saturates. At f = 0 the
    // halves are (77, 77, 19) and (60, 60, 15). At f = 1, c1 = 383 is capped to (255, 255, 95),
    // and c2 = 300 gives (200, 200, 75).
    const double v = 0.3 + 1.2 * f;
    const int c1 = barNearest(255 * v), c2 = barNearest(200 * v);
    addBar(target, x, y, width, text, f, barRgb(std::min(c1, 255), std::min(c1, 255), c1 / 4),
           barRgb(std::min(c2, 200), std::min(c2, 200), c2 / 4));
}

std::shared_ptr<platform::Sprite> FollowerInfo::addIcon(const Equipment& weapon, platform::Sprite& target, double x,
                                                        double y, int count, bool highlight, bool showName,
                                                        bool alwaysCount) {
    auto icon = std::make_shared<platform::Sprite>();
    icon->setX(x);
    icon->setY(y);
    Main::drawCore(icon->graphics(), {0.5, 0.5, double(Main::getBGForType(weapon.type)), 0.5, 0.5,
                                      double(Main::getEquipmentImage(weapon.id))});
    if (showName) {
        std::string name = weapon.name;
        // A negative count marks the detail form; EquipmentInfo passes -1.
        if (count < 0 && weapon.stun > 0) {
            name += " (stun)";
        }
        sheetText(*icon, highlight ? Main::LINK_COLOR : SHEET_WHITE, 0, 0, name, 36, 0);
    }
    target.addChild(icon);
    // The count shows only above 1 unless alwaysCount is set. It ignores the mouse so it does not
    // take clicks meant for the icon under it.
    if (alwaysCount || count > 1) {
        auto n = sheetText(target, SHEET_WHITE, 29, 2, std::to_string(count), x, y + 19);
        n->setMouseEnabled(false);
    }
    return icon;
}

std::shared_ptr<platform::Sprite> FollowerInfo::addEquipment(const Equipment& weapon, platform::Sprite& target,
                                                             double x, double y, std::function<void()> onClick,
                                                             int count, bool alwaysCount) {
    // Clickable rows get the link colour on their name.
    auto icon = addIcon(weapon, target, x, y, count, onClick != nullptr, true, alwaysCount);
    sheetRowText(target, weapon.desc, x + 36, y + 11);
    if (onClick) {
        icon->addEventListener(platform::MouseEvent::MOUSE_UP,
                               platform::EventDispatcher::typed<platform::MouseEvent>(
                                   [onClick = std::move(onClick)](platform::MouseEvent&) { onClick(); }));
    }
    return icon;
}

void FollowerInfo::addNoEquipment(platform::Sprite& target, const std::string& kind, double x, double y) {
    target.addChild(questionIcon(x, y));
    sheetText(target, SHEET_WHITE, 0, 0, "None", x + 36, y);
    sheetRowText(target, "This follower cannot equip " + kind + " weapons.", x + 36, y + 11);
}

std::shared_ptr<platform::Sprite> FollowerInfo::addEmptyEquipment(platform::Sprite& target, const std::string& kind,
                                                                  double x, double y, std::function<void()> onClick) {
    auto icon = questionIcon(x, y);
    sheetText(*icon, onClick ? Main::LINK_COLOR : SHEET_WHITE, 0, 0, "None", 36, 0);
    target.addChild(icon);
    sheetRowText(target, "No " + kind + " weapon in use.", x + 36, y + 11);
    if (onClick) {
        icon->addEventListener(platform::MouseEvent::MOUSE_UP,
                               platform::EventDispatcher::typed<platform::MouseEvent>(
                                   [onClick = std::move(onClick)](platform::MouseEvent&) { onClick(); }));
    }
    return icon;
}

void FollowerInfo::addInfo(const std::shared_ptr<Follower>& f, platform::Sprite& target, double x, double y,
                           bool edit) {
    auto& g = target.graphics();
    const FollowerType& species = *f->type;
    // The figure is drawn from the current type, while the TYPE link uses the original type when
    // there is one.
    const std::shared_ptr<FollowerType> own = f->orig_type ? f->orig_type : f->type;

    Frame::drawFrame(g, static_cast<int>(x), static_cast<int>(y), 38, 38, true, 0, 0.5);
    species.drawRev(g, x + 3.5, y + 3.5);

    sheetText(target, SHEET_WHITE, 0, 0, "NAME:", x + 42, y + 1);
    auto name = sheetText(target, edit ? Main::LINK_COLOR : SHEET_WHITE, 0, 0, f->name, x + 102, y + 1);
    // A name longer than the sheet is wide is cut off at the sheet's edge.
    auto clip = std::make_shared<platform::Sprite>();
    // The mask keeps only NAME_WIDTH by 12 pixels of the name visible.
    clip->graphics().beginFill(0xFFFFFF, 1);
    clip->graphics().drawRect(x + 102, y, NAME_WIDTH, 12);
    clip->graphics().endFill();
    target.addChild(clip);
    name->setMask(clip);
    // fname stays null on a read-only sheet, and mouse_up uses that to skip renaming and to open
    // the read-only skills view.
    fname = edit ? name : nullptr;

    sheetText(target, SHEET_WHITE, 0, 0, "HP:", x + 42, y + 14);
    addBarHP(target, x + 82, y + 14, 180, Main::oneDecimal(f->hp) + "/" + Main::oneDecimal(f->max_hp),
             f->max_hp > 0 ? f->hp / f->max_hp : 0);
    sheetText(target, SHEET_WHITE, 0, 0, "MP:", x + 42, y + 27);
    addBarMP(target, x + 82, y + 27, 180, std::to_string(f->mp) + "/" + std::to_string(f->max_mp),
             f->max_mp > 0 ? double(f->mp) / f->max_mp : 0);
    // Levels are stored from 0 and shown from 1, so level 0 reads "LVL 01:".
    sheetText(target, SHEET_WHITE, 0, 0, "LVL " + padZero(f->level + 1) + ":", x + 2, y + 40);
    const int next = species.experienceToNextLevel(f->level, f->owner.get());
    // The bar shows progress between the previous and next thresholds, with exp capped at the
    // next. With prev 100, next 300 and exp 200 the bar is half full. At level 0 the previous
    // threshold is 0.
    const int prev = f->level > 0 ? species.experienceToNextLevel(f->level - 1, f->owner.get()) : 0;
    addBarEXP(target, x + 82, y + 40, 180, Main::addCommas(f->exp) + "/" + Main::addCommas(next),
              next > prev ? double(std::min(f->exp, next) - prev) / (next - prev) : 0);
    Frame::drawWhiteDivider(g, static_cast<int>(x), static_cast<int>(y) + 53, 272);

    // Ids 128 to 130, and 1000 and above, show their own name and open the hidden species window.
    // mouse_up repeats this test, and the two must agree.
    const bool hiddenSpecies = own->id >= 128 && (own->id <= 130 || own->id >= 1000);
    type = sheetText(target, Main::LINK_COLOR, 272, 1,
                   "TYPE: " + (hiddenSpecies ? own->name : FollowerTypeInfo::getTypeName(*own)), x, y + 56);
    // DEF is shown 3 lower than the stored value.
    sheetText(target, SHEET_WHITE, 272, 1, "SKL:" + Main::oneDecimal(f->skl) + " DEF:" + Main::oneDecimal(f->def - 3), x,
            y + 69);
    skills = sheetText(target, Main::LINK_COLOR, 272, 1,
                     "Click to View Skills (" + std::to_string(f->skills.size()) + ")", x, y + 82);
    Frame::drawWhiteDivider(g, static_cast<int>(x), static_cast<int>(y) + 95, 272);

    // A weapon row shows when some skill of the follower uses that kind of weapon.
    meleeRow_ = rangedRow_ = nullptr;
    if (f->canEquip(1, nullptr)) {
        // The melee row sits at y + 98 and the ranged row at y + 132, 34 pixels apart.
        meleeRow_ = _addEquipment(f->getEquip(1), 1, target, x, y + 98, edit);
    } else {
        addNoEquipment(target, "melee", x, y + 98);
    }
    if (f->canEquip(2, nullptr)) {
        rangedRow_ = _addEquipment(f->getEquip(2), 2, target, x, y + 132, edit);
    } else {
        addNoEquipment(target, "ranged", x, y + 132);
    }
}

std::shared_ptr<platform::Sprite> FollowerInfo::_addEquipment(const std::shared_ptr<Equipment>& weapon, int kind,
                                                              platform::Sprite& target, double x, double y,
                                                              bool edit) {
    auto row = std::make_shared<platform::Sprite>();
    row->setX(x);
    row->setY(y);
    target.addChild(row);
    drawWeaponRow(row, weapon, kind, edit);
    return row;
}

void FollowerInfo::drawWeaponRow(const std::shared_ptr<platform::Sprite>& row,
                                 const std::shared_ptr<Equipment>& weapon, int kind, bool edit) {
    std::function<void()> onClick;
    // A row is clickable only on an editable sheet, and only when the follower owns at least one
    // weapon of that kind.
    if (edit && !follower->getEquipment(kind).empty()) {
        std::weak_ptr<FollowerInfo> weakSelf = std::static_pointer_cast<FollowerInfo>(shared_from_this());
        std::weak_ptr<platform::Sprite> weakRow = row;
        // Weak references let the sheet or the row disappear while ChangeEquipment is open; the
        // callbacks then do nothing or skip the redraw.
        onClick = [weakSelf, weakRow, weapon, kind] {
            auto self = weakSelf.lock();
            if (!self || self->isClosing() || self->isPaused()) {
                return;
            }
            Main::playSFX("click");
            auto select = [weakSelf, weakRow, kind](int index) {
                auto sheet = weakSelf.lock();
                auto r = weakRow.lock();
                if (!sheet) {
                    return;
                }
                const auto& list = sheet->follower->getEquipment(kind);
                // The index is checked against the follower's list as it is at the time of the
                // choice.
                if (index < 0 || index >= static_cast<int>(list.size())) {
                    return;
                }
                if (kind == 2) {
                    sheet->follower->sel_ranged = index;
                } else {
                    sheet->follower->sel_melee = index;
                }
                Main::playSFX("drop");
                if (r) {
                    // The row is emptied and redrawn in place, so the same container remains in
                    // meleeRow_ or rangedRow_.
                    Main::removeAllChildren(*r);
                    r->graphics().clear();
                    sheet->drawWeaponRow(r, list[static_cast<std::size_t>(index)], kind, true);
                }
            };
            Main::openMenuLater(Window::create<ChangeEquipment>(self->follower, weapon, select, kind));
        };
    }
    if (weapon) {
        addEquipment(*weapon, *row, 0, 0, std::move(onClick));
    } else {
        addEmptyEquipment(*row, kindName(kind), 0, 0, std::move(onClick));
    }
}

void FollowerInfo::mouse_up(platform::MouseEvent& e) {
    // While a modal sheet is paused under another window, releases are ignored entirely.
    if (modal_ && isPaused()) {
        return;
    }
    // A release on a weapon row belongs to the row (its click opens the change of weapon).
    auto* hit = e.targetAs<platform::DisplayObject>();
    // The check covers any display object inside either row container.
    const bool onRow = hit && ((meleeRow_ && meleeRow_->contains(hit)) || (rangedRow_ && rangedRow_->contains(hit)));
    if (!close_ && follower && !onRow) {
        if (fname && Text::containsPoint(*fname, e.stageX, e.stageY, 32, 12)) {
            Main::playSFX("click");
            Main::openMenuLater(Window::create<RenameFollower>(follower, fname));
            return;
        }
        if (type && Text::containsPoint(*type, e.stageX, e.stageY, 32)) {
            Main::playSFX("click");
            const std::shared_ptr<FollowerType> own = follower->orig_type ? follower->orig_type : follower->type;
            if (own->id >= 128 && (own->id <= 130 || own->id >= 1000)) {
                Main::openMenuLater(Window::create<HiddenFollowerTypeInfo>(*own));
            } else {
                Main::openMenuLater(Window::create<FollowerTypeInfo>(own->id));
            }
            return;
        }
        if (skills && Text::containsPoint(*skills, e.stageX, e.stageY, 32)) {
            Main::playSFX("click");
            // An editable sheet opens the full skills window; a read-only sheet opens it with the
            // extra arguments that make it read-only.
            if (fname) {
                Main::openMenuLater(Window::create<ShowSkills>(follower));
            } else {
                Main::openMenuLater(Window::create<ShowSkills>(follower, nullptr, 0, false));
            }
            return;
        }
    }
    // Releases not claimed above, including those on weapon rows, go to the window's default
    // handling.
    Window::mouse_up(e);
}

}  // namespace ysmar::ui

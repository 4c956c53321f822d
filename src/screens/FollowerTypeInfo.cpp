/*
 * Pages through species by index and paints species pages and skill rows that other screens reuse.
 * getMaxCur and canViewCur limit paging to indices the player knows. loadCur paints the current
 * species with addInfo and keeps the returned Links, and mouse_up tests those links through
 * clickLinks before handing the release to the slide list. addInfo lays out the header, elements,
 * stats, skills link, stat chart and wrapped description. addSpell and addUnknownSpell paint
 * single skill rows. padZero, getTypeName, splitRowText and descriptionLines shape the texts.
 */
#include "screens/FollowerTypeInfo.h"

#include "model/EType.h"
#include "model/FollowerType.h"
#include "screens/ShowTypeSkills.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/TypeTable.h"

namespace ysmar::ui {

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// Every text is size 10. The Text is returned so callers can keep it as a click target.
std::shared_ptr<Text> addText(platform::Sprite& target, std::uint32_t colour, int width, int align,
                              const std::string& text, double x, double y) {
    auto t = std::make_shared<Text>(colour, 10, width, align, text);
    t->setX(x);
    t->setY(y);
    target.addChild(t);
    return t;
}

// The second line sits 11 px lower and is added only when the split produced one.
void addRowText(platform::Sprite& target, const std::string& text, double x, double y) {
    auto lines = FollowerTypeInfo::splitRowText(text);
    addText(target, WHITE, 0, 0, lines[0], x, y);
    if (!lines[1].empty()) {
        addText(target, WHITE, 0, 0, lines[1], x, y + 11);
    }
}

// Two element backgrounds in one 32 by 32 cell, split along the diagonal from the
// top-right to the bottom-left corner: the first upper left, the second lower right.
void drawSplitBackground(platform::Graphics& g, int first, int second) {
    // Each half is one triangle textured from that tile's rectangle in the core image. UVs are
    // divided by the image size, and the 0.5 offset of the vertices is taken back so the tile's
    // first texel meets the first vertex. Example: vertex x 32.5 in a tile at r.x 64 gives u = 96
    // / iw.
    const auto& image = Main::getCore();
    const double iw = image->width(), ih = image->height();
    auto half = [&](int tile, const std::vector<double>& vertices) {
        platform::Rectangle r = Main::core->tileRect(tile);
        std::vector<double> uvs;
        for (std::size_t i = 0; i < vertices.size(); i += 2) {
            uvs.push_back((r.x + vertices[i] - 0.5) / iw);
            uvs.push_back((r.y + vertices[i + 1] - 0.5) / ih);
        }
        g.beginBitmapFill(image);
        g.drawTriangles(vertices, {}, uvs);
        g.endFill();
    };
    // Corners top-left, top-right and bottom-left, giving the upper-left half.
    half(first, {0.5, 0.5, 32.5, 0.5, 0.5, 32.5});
    // Corners top-right, bottom-right and bottom-left, giving the lower-right half.
    half(second, {32.5, 0.5, 32.5, 32.5, 0.5, 32.5});
}

}  // namespace

// Opens on speciesId.
FollowerTypeInfo::FollowerTypeInfo(int speciesId) : SlideList(280, 177, speciesId, true) {}

int FollowerTypeInfo::getMaxCur() const {
    return static_cast<int>(FollowerType::list.size()) - 1;
}

// An index outside known_follower, or with a zero entry there, cannot be shown.
bool FollowerTypeInfo::canViewCur() const {
    return cur_ >= 0 && cur_ < static_cast<int>(Main::known_follower.size()) && Main::known_follower[cur_] != 0;
}

// Only a valid species is drawn; the links of the drawn page replace links_.
void FollowerTypeInfo::loadCur(platform::Sprite& page) {
    if (FollowerType::valid(cur_)) {
        links_ = addInfo(*FollowerType::list[cur_], page, 4, 4);
    }
}

// Releases are ignored while a modal window is paused. Links are tested only when the pages are
// not sliding; a hit stops the movement and keeps the release from the slide list.
void FollowerTypeInfo::mouse_up(platform::MouseEvent& e) {
    if (modal_ && isPaused()) {
        return;
    }
    if (!isMoving() && FollowerType::valid(cur_) &&
        clickLinks(links_, *FollowerType::list[cur_], e.stageX, e.stageY)) {
        stopMove();
        return;
    }
    SlideList::mouse_up(e);
}

// A negative skillCount opens the skills window without a count argument. Returns false when
// neither link is hit, including when a link is null.
bool FollowerTypeInfo::clickLinks(const Links& links, const FollowerType& species, double stageX, double stageY,
                                  int skillCount) {
    if (links.skills && Text::containsPoint(*links.skills, stageX, stageY, 32)) {
        Main::playSFX("click");
        auto window = skillCount < 0 ? Window::create<ShowTypeSkills>(species)
                                     : Window::create<ShowTypeSkills>(species, skillCount);
        Main::openMenuLater(window);
        return true;
    }
    if (links.types && Text::containsPoint(*links.types, stageX, stageY, 32, 17, -2)) {
        Main::playSFX("click");
        Main::openMenuLater(Window::create<TypeTable>());
        return true;
    }
    return false;
}

// Only 0 to 99 are padded: 7 gives "007", 42 gives "042", while 131 and -5 stay as they are.
std::string FollowerTypeInfo::padZero(int n) {
    std::string s = std::to_string(n);
    if (n >= 0 && n < 10) {
        return "00" + s;
    }
    if (n >= 0 && n < 100) {
        return "0" + s;
    }
    return s;
}

// Ids below 128 show id + 1 and higher ids show id - 2. For example, id 0 gives "#001", id 127
// gives "#128" and id 131 gives "#129".
std::string FollowerTypeInfo::getTypeName(const FollowerType& species) {
    const int number = species.id < 128 ? species.id + 1 : species.id - 2;
    return "#" + padZero(number) + " " + species.name;
}

// A species with no types passes -1.
int FollowerTypeInfo::getBGType(const FollowerType& species) {
    const int t = species.types.empty() ? -1 : species.types[0];
    return Main::getBGForType(t);
}

// Up to 24 characters stay on one line. Longer text breaks at the last blank at or before index
// 24, which is dropped, and the second line keeps at most 24 characters. Example: a 30-character
// text with a blank at 20 gives [0, 20) and [21, 30). With no blank the cut is hard at 24.
std::array<std::string, 2> FollowerTypeInfo::splitRowText(const std::string& text) {
    if (text.size() <= 24) {
        return {text, ""};
    }
    const std::size_t blank = text.rfind(' ', 24);
    if (blank == std::string::npos) {
        return {text.substr(0, 24), text.substr(24, 24)};
    }
    return {text.substr(0, blank), text.substr(blank + 1, 24)};
}

// With an image the layout is fixed at exactly seven 16-character slices, padded with empty
// strings. Otherwise words wrap: "the quick brown fox jumps" gives "the quick brown" (blank at 15)
// and then "fox jumps".
std::vector<std::string> FollowerTypeInfo::descriptionLines(const FollowerType& species) {
    const std::string& text = species.desc;
    std::vector<std::string> lines;
    if (species.image) {
        for (std::size_t i = 0; i < 7; ++i) {
            lines.push_back(i * 16 < text.size() ? text.substr(i * 16, 16) : std::string());
        }
        return lines;
    }
    std::size_t start = 0;
    while (text.size() - start > 16) {
        std::size_t blank = text.rfind(' ', start + 16);
        // rfind searches back past start, so a blank before start belongs to text already emitted
        // and cannot break this line.
        if (blank == std::string::npos || blank < start) {
            // A run of more than 16 characters without a blank is cut at 16.
            lines.push_back(text.substr(start, 16));
            start += 16;
            continue;
        }
        lines.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Background: the skill's own element if it has one, else the species' single element, else the
// species' two elements split diagonally. An explicit level shows as "(L3)". Without one, a
// follower's own level shows only above 1, as " L2". The description goes onto target rather than
// the returned row, at the same offset.
std::shared_ptr<platform::Sprite> FollowerTypeInfo::addSpell(const FollowerType& species, const skill::Skill& skill,
                                                             platform::Sprite& target, double x, double y,
                                                             bool highlight, const Follower* follower, int level) {
    auto row = std::make_shared<platform::Sprite>();
    row->setX(x);
    row->setY(y);
    target.addChild(row);
    auto& g = row->graphics();
    const int first = species.types.empty() ? -1 : species.types[0];
    const int second = species.types.size() > 1 ? species.types[1] : -1;
    if (skill.type != -1) {
        Main::drawCore(g, {0.5, 0.5, double(Main::getBGForType(skill.type))});
    } else if (second == -1) {
        Main::drawCore(g, {0.5, 0.5, double(Main::getBGForType(first))});
    } else {
        drawSplitBackground(g, Main::getBGForType(first), Main::getBGForType(second));
    }
    skill::Skill::addIcon(*row, skill.id, species);
    std::string name = skill.name;
    if (level > 0) {
        name += " (L" + std::to_string(level) + ")";
    } else if (follower) {
        const int l = skill::Skill::getSkillLevel(skill, *follower);
        if (l > 1) {
            name += " L" + std::to_string(l);
        }
    }
    addText(*row, highlight ? Main::LINK_COLOR : WHITE, 0, 0, name, 36, 0);
    addRowText(target, skill.desc, x + 36, y + 11);
    return row;
}

// Paints onto target's own graphics at (x, y), with a translucent "?" over the cell and a fixed
// explanation.
void FollowerTypeInfo::addUnknownSpell(platform::Sprite& target, double x, double y) {
    Main::drawCore(target.graphics(), {x + 0.5, y + 0.5, double(Main::SKILL_BG + 15)});
    auto mark = std::make_shared<Text>(WHITE, 20, 32, 1, std::string("?"));
    mark->setX(x);
    mark->setY(y + 6);
    mark->setAlpha(0.75);
    target.addChild(mark);
    addText(target, WHITE, 0, 0, "Unknown", x + 36, y);
    addRowText(target, "This skill is unknown until you unlock it.", x + 36, y + 11);
}

// hidden drops the number from the name and is passed on to createStatChart. Only the first
// element's name is stored as a link, so clickLinks reacts to that one. With no types, typeName
// returns an empty string and the icon uses tile 14.
FollowerTypeInfo::Links FollowerTypeInfo::addInfo(const FollowerType& species, platform::Sprite& target, double x,
                                                  double y, bool hidden) {
    Links links;
    auto& g = target.graphics();
    Frame::drawFrame(g, static_cast<int>(x), static_cast<int>(y), 38, 38, true, 0, 0.5);
    species.drawRev(g, x + 3.5, y + 3.5);

    addText(target, WHITE, 0, 0, hidden ? species.name : getTypeName(species), x + 42, y + 1);
    addText(target, WHITE, 0, 0, "TYPE:", x + 42, y + 15);
    const int first = species.types.empty() ? -1 : species.types[0];
    const int second = species.types.size() > 1 ? species.types[1] : -1;
    auto typeName = [](int t) { return t >= 0 && t < EType::N_TYPE ? EType::type_names[t] : std::string(); };
    auto icon = [&](int t, double ix, double iy) {
        auto s = Main::createCoreSprite(15 + t);
        s->setX(ix);
        s->setY(iy);
        target.addChild(s);
    };
    icon(first, x + 100, y + 10);
    links.types = addText(target, Main::LINK_COLOR, 0, 0, typeName(first), x + 116, y + 15);
    if (second != -1) {
        addText(target, WHITE, 0, 0, "/", x + 179, y + 15);
        icon(second, x + 189, y + 10);
        addText(target, Main::LINK_COLOR, 0, 0, typeName(second), x + 207, y + 15);
    }
    // Values outside 0 to 2 show as an empty string.
    auto named = [](const auto& names, int i) { return i >= 0 && i < 3 ? names[i] : std::string(); };
    addText(target, WHITE, 0, 0, "POWER: " + named(FollowerType::power_names, species.power), x + 42, y + 27);
    addText(target, WHITE, 0, 0, "/", x + 179, y + 27);
    addText(target, WHITE, 0, 0, named(FollowerType::alignment_names, species.alignment), x + 192, y + 27);
    addText(target, WHITE, 272, 1,
            "HP:" + std::to_string(species.hp) + " MP:" + std::to_string(species.mp) + " SKL:" +
                std::to_string(species.skl) + " DEF:" + std::to_string(species.def),
            x, y + 40);
    links.skills = addText(target, Main::LINK_COLOR, 272, 1, "View Learnable Skills", x, y + 53);
    Frame::drawWhiteDivider(g, static_cast<int>(x), static_cast<int>(y) + 67, 272);

    // The chart and description are placed at fixed positions in target, not offset by x and y.
    addText(target, WHITE, 100, 1, "Stat Chart:", 172, 76);
    auto chart = std::make_shared<platform::Sprite>();
    chart->setX(172);
    chart->setY(90);
    Frame::drawFrame(chart->graphics(), -3, -3, 106, 86, true, 0, 0.5);
    // With no bitmap only the chart's frame is drawn.
    if (auto bitmap = species.createStatChart(hidden)) {
        chart->graphics().beginBitmapFill(bitmap);
        chart->graphics().drawRect(0, 0, FollowerType::CHART_WIDTH, FollowerType::CHART_HEIGHT);
        chart->graphics().endFill();
    }
    target.addChild(chart);

    addText(target, WHITE, 0, 0, "Description:", 4, 76);
    double ly = 88;
    for (const auto& line : descriptionLines(species)) {
        addText(target, WHITE, 0, 0, line, 4, ly);
        ly += 12;
    }
    return links;
}

}  // namespace ysmar::ui

/*
 * Builds the talking boxes of the story scenes and runs the opening scene. A text has its $name
 * and $rival words replaced, is cut into pages of COLS by LINES, and becomes a box whose later
 * pages are chained ahead of its close handler; talk and talk2 add portraits, name plates and a
 * panel. Scenes are written as chains of handlers built from the last line back, each opening the
 * next box when the one before closes, and afterSlideOut delays a step until a box has slid out.
 */
#include "cutscenes/Scene1.h"

#include "map/MapConfrontation.h"
#include "model/Ysmar.h"
#include "screens/YsmarInfo.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::cutscenes {

using ui::DialogBox;

namespace {

void replaceAll(std::string& text, const std::string& word, const std::string& by) {
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        text.replace(at, word.size(), by);
        // Moving past the inserted text keeps a replacement that contains the searched word from
        // being replaced again.
        at += by.size();
    }
}

std::string nameAt(int index) {
    const auto& names = map::MapConfrontation::ysmar_names;
    // An index outside the name table gives an empty name.
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

// How many characters of `text` from `start` a page made by breakLines covers: the page
// is the text with its line breaks turned into newlines, plus a newline after each word
// that had to be cut, which covers nothing.
std::size_t covered(const std::string& page, const std::string& text, std::size_t start) {
    // Trace: text "ab cd" with page "ab\ncd" counts a, b, the newline for the space, c, d: 5. Text
    // "abcdef" cut as "abc\ndef" skips the newline against 'd', giving 6.
    std::size_t k = start;
    for (char c : page) {
        if (k >= text.size()) {
            break;
        }
        if (c == '\n' && text[k] != ' ' && text[k] != '\n') {
            continue;
        }
        ++k;
    }
    return k - start;
}

// The name plate and the text panel of a talking box, and the name on the plate.
void drawPlate(DialogBox& box, double x, double h, int speaker, int width, int align) {
    ui::Frame::drawFrame(box.graphics(), static_cast<int>(x) - 4, static_cast<int>(h) - 20, 128, 19, true, 0, 0.7);
    auto name = std::make_shared<ui::Text>(0xFFFFFF, 10, width, align, Scene1::getYsmarName(speaker));
    name->setX(x);
    name->setY(h - 16);
    box.addChild(name);
}

void drawPanel(DialogBox& box, int h) {
    const int w = box.winWidth();
    const int height = box.winHeight();
    // The panel spans the box width plus 4 on each side, from 4 above h down to 4 past the bottom
    // of the window.
    ui::Frame::drawFrame(box.graphics(), -4, h - 4, w + 8, height - h + 8, true, 0, 0.7);
}

int textOffset(int align) {
    // Top of the text panel: 40 for align 1, 90 for any other; portraits are drawn 100.5 above it
    // and plates 20 above it.
    return align == 1 ? 40 : 90;
}

}  // namespace

// --- Dialogue helpers ------------------------------------------------------------------------

std::string Scene1::getPlayerName() {
    // Before a player exists, as in the opening scene, the name and gender come from the main
    // menu's choices.
    return Main::player ? Main::player->name : MainMenu::player_name;
}

int Scene1::getPlayerGender() {
    return Main::player ? Main::player->gender : MainMenu::player_gender;
}

std::string Scene1::getRivalName() {
    return nameAt(getPlayerGender());
}

std::string Scene1::getYsmarName(int speaker) {
    // Speakers 0-5 use the player's name and 6-11 the rival's; higher speakers read the name table
    // at speaker - 10, e.g. speaker 12 gives entry 2.
    if (speaker < 6) {
        return getPlayerName();
    }
    if (speaker < 12) {
        return getRivalName();
    }
    return nameAt(speaker - 10);
}

int Scene1::playerSpeaker() {
    if (Main::player) {
        // Three portraits per gender, one per alignment: gender 1 with alignment 2 gives 5.
        return Main::player->gender * 3 + Main::player->alignment;
    }
    return MainMenu::player_gender * 3 + MainMenu::player_alignment;
}

int Scene1::rivalSpeaker() {
    const int alignment = Main::player ? Main::player->alignment : MainMenu::player_alignment;
    // The rival's portrait shifts the alignment by one, mod 3: gender 1 with alignment 2 gives 6 +
    // 3 + 0 = 9, with alignment 0 gives 10.
    return 6 + getPlayerGender() * 3 + ((alignment % 3) + 1) % 3;
}

std::string Scene1::replaceNames(std::string text) {
    replaceAll(text, "$name", getPlayerName());
    replaceAll(text, "$rival", getRivalName());
    return text;
}

std::vector<std::string> Scene1::pages(const std::string& text, int lines) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // do-while, so an empty text still yields one page and createDialog can always take the front
    // page.
    do {
        std::string page;
        DialogBox::breakLines(page, text, COLS, static_cast<int>(start), lines);
        const std::size_t used = covered(page, text, start);
        out.push_back(std::move(page));
        // A page that covers nothing would never advance start, so the split stops there.
        if (used == 0) {
            break;
        }
        start += used;
    } while (start < text.size());
    return out;
}

Scene1::Box Scene1::createDialog(const std::string& text, Handler onClose, int align, int frame, int yOffset) {
    auto all = pages(replaceNames(text));
    // The first page opens the box; DialogBox::list shows the rest in order before the caller's
    // handler runs.
    std::string first = std::move(all.front());
    Handler handler = std::move(onClose);
    if (all.size() > 1) {
        handler = DialogBox::list(std::vector<std::string>(std::make_move_iterator(all.begin() + 1),
                                                           std::make_move_iterator(all.end())),
                                  std::move(handler));
    }
    return ui::Window::create<DialogBox>(first, std::move(handler), true, align, COLS, LINES, 0, frame, yOffset);
}

Scene1::Box Scene1::talk(int speaker, const std::string& text, Handler onClose, int align) {
    const int h = textOffset(align);
    auto box = createDialog(text, std::move(onClose), align, 0, h);
    // Portrait at the left, 100.5 above the panel, then the plate and the panel under it.
    ui::YsmarInfo::drawYsmar(box->graphics(), {0.5, h - 100.5, double(speaker)});
    drawPlate(*box, 0, h, speaker, 0, 0);
    drawPanel(*box, h);
    return box;
}

Scene1::Box Scene1::talk2(int left, int right, const std::string& text, Handler onClose, int align) {
    const int h = textOffset(align);
    auto box = createDialog(text, std::move(onClose), align, 0, h);
    const int w = box->winWidth();
    auto& g = box->graphics();
    ui::YsmarInfo::drawYsmar(g, {0.5, h - 100.5, double(left)});
    // The right speaker is drawn mirrored at the box's right edge, and its plate, with align 2,
    // covers the last 120 pixels.
    ui::YsmarInfo::drawYsmarRev(g, w - 100.5, h - 100.5, right);
    drawPlate(*box, 0, h, left, 0, 0);
    drawPlate(*box, w - 120, h, right, 120, 2);
    drawPanel(*box, h);
    return box;
}

Scene1::Handler Scene1::continueTalk(const std::string& text, Handler onEnd) {
    // Opens no box of its own: the pages go to DialogBox::list ahead of onEnd, the same way
    // createDialog chains a box's later pages.
    return DialogBox::list(pages(replaceNames(text)), std::move(onEnd));
}

Scene1::Handler Scene1::nextTalk(int speaker, const std::string& text, Handler onClose, int align) {
    // Captures by value so the text and handler outlive this call; the box opens only when the box
    // before it closes.
    return [=](DialogBox&) {
        Main::openMenuLater(talk(speaker, text, onClose, align));
        return true;
    };
}

Scene1::Handler Scene1::nextTalk2(int left, int right, const std::string& text, Handler onClose, int align) {
    return [=](DialogBox&) {
        Main::openMenuLater(talk2(left, right, text, onClose, align));
        return true;
    };
}

Scene1::Handler Scene1::nextDialog(const std::string& text, Handler onClose, int align) {
    std::string wrapped;
    // Wrapped once, when the handler is built; the line count breakLines returns sizes the box.
    const int lines = DialogBox::breakLines(wrapped, text, COLS, 0, LINES);
    // A text cut after its fifth line keeps the newline of the cut: drop it.
    if (!wrapped.empty() && wrapped.back() == '\n') {
        wrapped.pop_back();
    }
    return [=](DialogBox&) {
        Main::openMenuLater(ui::Window::create<DialogBox>(wrapped, onClose, true, align, COLS, lines));
        return true;
    };
}

Scene1::Handler Scene1::afterSlideOut(std::function<void()> then) {
    return [then = std::move(then)](DialogBox& box) {
        // The first report only swaps in a new close handler; then runs on the box's next report,
        // once it has slid out.
        box.setOnClose([then](DialogBox&) {
            then();
            return true;
        });
        return true;
    };
}

// --- The opening scene -----------------------------------------------------------------------

const std::array<std::string, 2> Scene1::grandson = {"grandson", "granddaughter"};

const std::array<std::string, 16> Scene1::dialog = {
    // 0 to 8: the graduation, part one.
    "Gods and goddesses of the Academy, welcome! Today another class of young ysmars "
    "leaves these halls to tend worlds of their own.",
    "Two students stand above all the others this year. Let me present them to you.",
    "Second in class is my own $grandson, $name! A fine young god, posted as a lesser god "
    "to a most beautiful planet.",
    "Thank you, Headmaster. I will guard my planet and its creatures well, and make this "
    "Academy proud of me!",
    "Well spoken, $name. Serve your new superior as faithfully as you served your studies, "
    "and you will go far.",
    "Hold on! I am first in class, and I want that planet for myself. Let the two of us "
    "settle it with a contest!",
    "A contest? Fine by me, $rival. I accept!",
    "Ahem. Since our top student is so eager, I give the floor to $rival.",
    "Thank you, Headmaster. When I am Overgod, you will all remember the day you heard me "
    "speak first...",
    // 9 to 14: over the map, part two.
    "So, $name. Are you ready to watch me become Overgod?",
    "Ready to watch you fight over a planet that already has a god? Great plan, $rival.",
    "Says the one who got a planet by grandfather's favour. Second in class, sure!",
    "That is not true! Grandfather never once helped me, he\xFE",
    "Enough talk. A race, then: the first of us with four followers takes Amber Isle!",
    "You are on, $rival. See you at Amber Isle!",
    // 15: the narrator.
    "Before you leave the Academy, choose the follower who will walk with you on your "
    "new world.",
};

Scene1::Scene1() {
    MainMenu::drawBackground(graphics(), {0, 0, 6});
    Main::playBGM("Cutscene1");
}

void Scene1::startScene() {
    // Taken from the main menu, as no player exists yet; p % 3 equals the alignment % 3, so r
    // follows the same rule as rivalSpeaker.
    const int p = MainMenu::player_gender * 3 + MainMenu::player_alignment;
    const int gender = getPlayerGender();
    const int r = 6 + gender * 3 + ((p % 3) + 1) % 3;
    // A gender other than 0 or 1 drops the $grandson word rather than reading past the two-entry
    // table.
    const bool known = gender == 0 || gender == 1;
    std::string line2 = dialog[2];
    replaceAll(line2, "$grandson", known ? grandson[gender] : std::string());

    // Built from the last line back: each nextTalk opens its line when the box before it closes,
    // so the narrator's line, and after it the follower choice, come last.
    auto h = nextDialog(dialog[15], &Scene1::selectFollower, 0);
    h = nextTalk(r, dialog[8], h);
    h = nextTalk(12, dialog[7], h);
    h = nextTalk(p, dialog[6], h);
    h = nextTalk(r, dialog[5], h);
    h = nextTalk(12, dialog[4], h);
    h = nextTalk(p, dialog[3], h);
    // The headmaster's second and third lines are further pages of the first box, not boxes of
    // their own.
    h = continueTalk(line2, h);
    h = continueTalk(dialog[1], h);
    // The first box goes straight on the view's layer; as a modal window it is on the
    // window stack already.
    Main::instance->inner->addChild(talk(12, dialog[0], h));
}

bool Scene1::selectFollower(DialogBox& box) {
    // After the narrator's box slides out, the follower choice opens and later calls startScene2.
    return afterSlideOut([] { MainMenu::selectFollower(&Scene1::startScene2); })(box);
}

void Scene1::startScene2() {
    const int p = playerSpeaker();
    const int r = rivalSpeaker();
    auto h = nextTalk(p, dialog[14]);
    h = nextTalk(r, dialog[13], h);
    h = nextTalk(p, dialog[12], h);
    h = nextTalk(r, dialog[11], h);
    h = nextTalk(p, dialog[10], h);
    // The first line of part two is opened through openMenuLater, and the chain built above
    // follows it.
    Main::openMenuLater(talk(r, dialog[9], h));
}

}  // namespace ysmar::cutscenes

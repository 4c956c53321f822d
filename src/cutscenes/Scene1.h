#pragma once

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The opening of a new game (the graduation at the academy of gods), and the owner of the
// dialogue helpers that every scripted conversation of the game is written with.
//
// A conversation is written back to front: the close handler of box n opens box n + 1,
// so a script builds the handler of its last box first. Speaker ids below 6 are the
// player's portrait (gender x 3 + alignment), 6 to 11 the rival's, 12 and above the god
// MapConfrontation::ysmar_names[id - 10].
class Scene1 : public Scene {
public:
    using Box = std::shared_ptr<ui::DialogBox>;
    using Handler = ui::DialogBox::Handler;

    static constexpr int COLS = 30;
    static constexpr int LINES = 5;

    // --- Dialogue helpers ----------------------------------------------------------------
    // The player's name and gender; before the god exists, the new game's choices.
    static std::string getPlayerName();
    static int getPlayerGender();
    // The name shown on a speaker's name plate (empty past the end of the names).
    static std::string getYsmarName(int speaker);
    // The rival's name (the name of the player's gender).
    static std::string getRivalName();
    // The player's and the rival's speaker ids, from the god in play or the new game's choices.
    static int playerSpeaker();
    static int rivalSpeaker();

    // "$name" and "$rival" filled in.
    static std::string replaceNames(std::string text);
    // Pages of at most `lines` lines of COLS characters; at least one (possibly empty) page.
    static std::vector<std::string> pages(const std::string& text, int lines = LINES);

    // A box of 30 columns and 5 lines, placeholders filled in and paged; not yet opened.
    static Box createDialog(const std::string& text, Handler onClose, int align, int frame = 1, int yOffset = 0);
    // A box with the speaker's portrait and name plate; not yet opened.
    static Box talk(int speaker, const std::string& text, Handler onClose = {}, int align = 2);
    // A box with two portraits (the right one mirrored) and two name plates.
    static Box talk2(int left, int right, const std::string& text, Handler onClose = {}, int align = 2);
    // A handler that makes the open box go on with more text, then hands its close to onEnd.
    static Handler continueTalk(const std::string& text, Handler onEnd);
    // Handlers that open the next box of a conversation (at the next frame) and let the
    // closing one slide out.
    static Handler nextTalk(int speaker, const std::string& text, Handler onClose = {}, int align = 2);
    static Handler nextTalk2(int left, int right, const std::string& text, Handler onClose = {}, int align = 2);
    // A handler that opens a plain framed narrator box (no portrait, no placeholders, at
    // most five lines, as high as its lines).
    static Handler nextDialog(const std::string& text, Handler onClose = {}, int align = 2);
    // A close handler that runs `then` once the closing box has slid out.
    static Handler afterSlideOut(std::function<void()> then);

    // --- The opening scene ---------------------------------------------------------------
    static const std::array<std::string, 16> dialog;
    static const std::array<std::string, 2> grandson;

    Scene1();

    // Part two, over the overworld map once the game exists.
    static void startScene2();
    // The close handler of the last box of part one: the starter chooser, after the slide-out.
    static bool selectFollower(ui::DialogBox& box);

protected:
    void startScene() override;
};

// The dialogue helpers with a scene's own default placement: a scene whose boxes sit at
// the top derives from SceneTalk<0> and calls talk, nextTalk, ... as its own.
template <int Align>
class SceneTalk {
public:
    static constexpr int ALIGN = Align;
    using Box = Scene1::Box;
    using Handler = Scene1::Handler;

    static Box talk(int speaker, const std::string& text, Handler onClose = {}, int align = Align) {
        return Scene1::talk(speaker, text, std::move(onClose), align);
    }
    static Box talk2(int left, int right, const std::string& text, Handler onClose = {}, int align = Align) {
        return Scene1::talk2(left, right, text, std::move(onClose), align);
    }
    static Handler nextTalk(int speaker, const std::string& text, Handler onClose = {}, int align = Align) {
        return Scene1::nextTalk(speaker, text, std::move(onClose), align);
    }
    static Handler nextTalk2(int left, int right, const std::string& text, Handler onClose = {},
                             int align = Align) {
        return Scene1::nextTalk2(left, right, text, std::move(onClose), align);
    }
    static Handler nextDialog(const std::string& text, Handler onClose = {}, int align = Align) {
        return Scene1::nextDialog(text, std::move(onClose), align);
    }
    static Handler continueTalk(const std::string& text, Handler onEnd) {
        return Scene1::continueTalk(text, std::move(onEnd));
    }
};

}  // namespace ysmar::cutscenes

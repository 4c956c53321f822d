#pragma once

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"

#include <array>
#include <memory>
#include <string>

namespace ysmar::cutscenes {

// The tournament that appoints the next Overgod, in three parts, each a new scene after a
// mosaic: the Academy Head's opening and the fight with Boudri; the final against the rival,
// with the party screen before it; the appointment and the celebration, which ends the game.
class Scene19 : public Scene {
public:
    static constexpr int HEAD = 12;
    static constexpr int BOUDRI = 24;
    static const std::array<std::string, 27> dialog;
    // The celebration's pictured lines: line, speaker, picture.
    struct Cheer {
        int line;
        int speaker;
        int picture;
    };
    static const std::array<Cheer, 7> cheers;

    const int part;

    explicit Scene19(int part = 0);

    // A talk box with a picture behind it on this scene (under everything but the backdrop).
    virtual std::shared_ptr<ui::DialogBox> talkBG(int speaker, int picture, const std::string& text,
                                                  ui::DialogBox::Handler onClose);
    // A close handler that opens talkBG once the closing box has slid out.
    virtual ui::DialogBox::Handler nextTalkBG(int speaker, int picture, const std::string& text,
                                              ui::DialogBox::Handler onClose);
    // The close handler of line 12: the celebration once the box has slid out.
    virtual bool startParty(ui::DialogBox& box);

    // Close handlers: each runs its step once the closing box has slid out.
    static bool startBattle1(ui::DialogBox& box);
    static bool part2(ui::DialogBox& box);
    static bool selectParty(ui::DialogBox& box);
    static bool choose_followers(ui::DialogBox& box);
    static bool part3(ui::DialogBox& box);
    static bool endScene(ui::DialogBox& box);
    // The talks after the two fights.
    static std::shared_ptr<ui::DialogBox> endBattle1();
    static std::shared_ptr<ui::DialogBox> endBattle2();
    static void startBattle2();
    static void playCutsceneLoop();
    // The party screen before the final; an arrangement that cannot fight opens it again,
    // then with the roster open to drags, so that a follower who can fight can always be
    // brought back.
    static void openPartyScreen(bool rosterOpen = false);

protected:
    void startScene() override;
    void celebrate();
};

}  // namespace ysmar::cutscenes

#include "saves/OptionsMenu.h"

#include "platform/ByteArray.h"
#include "platform/FileChooser.h"
#include "platform/Stage.h"
#include "platform/Trace.h"
#include "saves/AudioControl.h"
#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "saves/SpeedSlider.h"
#include "shell/Main.h"
#include "ui/Frame.h"

#include <system_error>

namespace ysmar::ui {

namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 168;
// The tutorial stage from which no hint is shown any more.
constexpr int kHelpDone = 13;

// A check box on the line's own graphics and its mark as the line's first child.
void addCheck(Text& line, bool marked) {
    Frame::drawFrame(line.graphics(), 0, -5, 20, 20, true);
    auto mark = std::make_shared<platform::Sprite>();
    auto& g = mark->graphics();
    g.beginFill(0xEAEAEA, 1);
    g.drawRect(7, 2, 7, 7);
    g.endFill();
    g.beginFill(0x000000, 1);
    g.drawRect(7, 1, 7, 1);
    g.drawRect(7, 9, 7, 1);
    g.drawRect(6, 2, 1, 7);
    g.drawRect(14, 2, 1, 7);
    g.endFill();
    mark->setVisible(marked);
    line.addChildAt(mark, 0);
}

void setMark(Text& line, bool marked) {
    if (line.numChildren() > 0) {
        line.getChildAt(0)->setVisible(marked);
    }
}

// Runs the file dialog with full screen left for its time and the working folder kept.
std::optional<std::string> chooseFile(platform::FileChooser::Mode mode) {
    auto chooser = platform::FileChooser::instance();
    if (!chooser || !chooser->available()) {
        SaveGame::notice("No file dialog is installed.");
        return std::nullopt;
    }
    auto stage = Main::instance ? Main::instance->stage() : nullptr;
    if (Main::fullscreen_mode && stage) {
        stage->setFullScreen(false);
    }
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    auto path = chooser->choose(mode);
    if (!ec) {
        std::filesystem::current_path(cwd, ec);
    }
    if (Main::fullscreen_mode && stage) {
        stage->setFullScreen(true);
    }
    return path;
}

}  // namespace

OptionsMenu::OptionsMenu(bool inGame) : Window(kWidth, kHeight, 1, true, 2, true) {
    auto title = std::make_shared<Text>(0xFFFFFF, 10, kWidth, 1, "Game Options");
    title->setY(4);
    addPart(title);
    Frame::drawWhiteDivider(graphics(), 4, 16, kWidth - 8);

    addPart(Text::label("Music Volume:", 4, 32));
    music = AudioControl::create(Main::BGM_VOL, [](double v) { Main::setBGMVol(v); });
    music->setX(147);
    music->setY(23);
    addPart(music);

    addPart(Text::label("Sound Volume:", 4, 56));
    // The control lives in this window and dies with it.
    sound = AudioControl::create(Main::SFX_VOL, [this](double v) { setSFXVol(v); });
    sound->setX(147);
    sound->setY(47);
    addPart(sound);

    addPart(Text::label("Speed: S", 4, 80));
    addPart(Text::label("F", 198, 80));

    tutorial = Text::label("   Show Tutorial?", 4, 104, Main::LINK_COLOR);
    addCheck(*tutorial, Main::SHOW_HELP < kHelpDone);
    addPart(tutorial);
    fullscreen = Text::label("   View Fullscreen?", 4, 128, Main::LINK_COLOR);
    addCheck(*fullscreen, Main::fullscreen_mode);
    addPart(fullscreen);

    const bool available = !inGame || Main::isMap();
    action = std::make_shared<Text>(available ? Main::LINK_COLOR : Main::GREY_COLOR, 10, kWidth, 1,
                                    inGame ? "Export Character" : "Import Character");
    action->setY(148);
    addPart(action);
    if (available) {
        link = action;
    }
}

void OptionsMenu::created() {
    // The slider takes the mouse only while this window is on top: it needs the owned window.
    speed = Slider::create<SpeedSlider>(104, std::static_pointer_cast<Window>(shared_from_this()));
    speed->setX(89);
    speed->setY(81);
    addChild(speed);
}

void OptionsMenu::setSFXVol(double v) {
    Main::setSFXVol(v);
}

void OptionsMenu::mouse_up(platform::MouseEvent& e) {
    if (isPaused()) {
        return;
    }
    if (Text::containsPoint(*tutorial, e.stageX, e.stageY, 24)) {
        if (Main::SHOW_HELP >= kHelpDone) {
            Main::setHelp(0);
            setMark(*tutorial, true);
        } else {
            Main::setHelp(999);
            setMark(*tutorial, false);
        }
        return;
    }
    if (Text::containsPoint(*fullscreen, e.stageX, e.stageY, 24)) {
        Main::setFullscreen(!Main::fullscreen_mode);
        setMark(*fullscreen, Main::fullscreen_mode);
        return;
    }
    if (link && Text::containsPoint(*link, e.stageX, e.stageY, 32)) {
        const int first = link->charAt(0);
        if (first == 'E') {
            Main::playSFX("click");
            exportChar();
        } else if (first == 'I') {
            Main::playSFX("click");
            importChar();
        }
        return;
    }
    Window::mouse_up(e);
}

void OptionsMenu::exportChar() {
    auto path = chooseFile(platform::FileChooser::Mode::Save);
    if (!path) {
        return;
    }
    SaveGame::notice(exportTo(*path) ? "Game Successfully Exported" : "Unable to Export Game!");
}

void OptionsMenu::importChar() {
    auto path = chooseFile(platform::FileChooser::Mode::Open);
    if (!path) {
        return;
    }
    if (!importFrom(*path)) {
        SaveGame::notice("Unable to Import Game!");
    }
}

bool OptionsMenu::exportTo(const std::filesystem::path& path) {
    if (!Main::instance || !Main::player) {
        return false;
    }
    platform::ByteArray bytes;
    try {
        Main::instance->save(bytes);
    } catch (const std::exception& e) {
        platform::trace(std::string("export: ") + e.what());
        return false;
    }
    Main::compress(bytes);
    // Written beside the target and renamed over it: a failed write keeps the old file. A
    // folder that is not there is refused like any that cannot be written, never made.
    return Main::saveBytes(path, bytes);
}

bool OptionsMenu::importFrom(const std::filesystem::path& path) {
    if (!Main::instance) {
        return false;
    }
    // The size is checked on the file as it is read, never before: a file that grew since, or
    // one that says it holds nothing (a /proc file), still yields at most the limit.
    auto bytes = Main::loadBytes(path, MAX_IMPORT_BYTES);
    if (!bytes) {
        return false;
    }
    Main::uncompress(*bytes);
    return LoadGame::loadRecord(*bytes);
}

}  // namespace ysmar::ui

#pragma once

#include "ui/Text.h"
#include "ui/Window.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace ysmar::ui {

class AudioControl;
class SpeedSlider;

// "Game Options": the music and sound volumes, the battle speed, the tutorial hints and full
// screen, each applied and stored at once; and one action line, "Export Character" in a game
// on the overworld map (grey elsewhere in a game) or "Import Character" at the title, which
// goes through the desktop's file dialog.
//
// An export is written atomically and a failed write is reported. An import reads only a file
// of a save's size, and loads it only when the whole record reads; anything else is refused
// with a short notice and the game in play stays as it was.
class OptionsMenu : public Window {
public:
    // The most an import reads of a file (a saved game is far smaller).
    static constexpr std::size_t MAX_IMPORT_BYTES = std::size_t{16} << 20;

    explicit OptionsMenu(bool inGame);

    // The action line; null when the action is not available here.
    std::shared_ptr<Text> link;
    std::shared_ptr<Text> tutorial;
    std::shared_ptr<Text> fullscreen;
    // The grey or gilded action line, shown whether or not it is available.
    std::shared_ptr<Text> action;
    std::shared_ptr<AudioControl> music;
    std::shared_ptr<AudioControl> sound;
    std::shared_ptr<SpeedSlider> speed;

    virtual void setSFXVol(double v);

    static void exportChar();
    static void importChar();
    // The two halves without the dialog: the game in play written to the path, and a file
    // read, checked and loaded. False (the game untouched) when that could not be done.
    static bool exportTo(const std::filesystem::path& path);
    static bool importFrom(const std::filesystem::path& path);

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;
};

}  // namespace ysmar::ui

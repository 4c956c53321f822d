#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ysmar::platform {

// The native file dialog the options window uses to export and import a game: open or
// save, giving the chosen path or nothing when the player cancels (or no dialog exists).
// The call blocks until the dialog closes.
class FileChooser {
public:
    enum class Mode {
        Open = 0,
        Save = 1,
    };

    virtual ~FileChooser() = default;
    virtual std::optional<std::string> choose(Mode mode) = 0;
    // Whether a dialog can be shown at all (false: the desktop has no dialog program).
    virtual bool available() const { return true; }

    // The chooser the game uses: the desktop's own unless a test installed another.
    static std::shared_ptr<FileChooser> instance();
    // Installs a chooser; nullptr puts the desktop's back.
    static void setInstance(std::shared_ptr<FileChooser> chooser);
};

}  // namespace ysmar::platform

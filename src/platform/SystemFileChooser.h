#pragma once

#include "platform/FileChooser.h"

namespace ysmar::platform {

// Runs a dialog program found on $PATH: the desktop's zenity or kdialog, else yad (which the
// game's packages install). The chosen path comes back as the program's output; it is passed
// on as one argument and never through a shell. When none is installed it returns nothing
// (with a trace line), like a cancel.
class SystemFileChooser : public FileChooser {
public:
    std::optional<std::string> choose(Mode mode) override;
    bool available() const override;
};

}  // namespace ysmar::platform

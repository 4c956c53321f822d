#pragma once

#include "platform/FileChooser.h"

namespace ysmar::platform {

// Runs the desktop's dialog program, zenity or else kdialog, found on $PATH. When neither
// is installed it returns nothing (with a trace line), like a cancel.
class SystemFileChooser : public FileChooser {
public:
    std::optional<std::string> choose(Mode mode) override;
    bool available() const override;
};

}  // namespace ysmar::platform

#include "platform/SystemFileChooser.h"

#include "platform/ChildProcess.h"
#include "platform/Trace.h"

#include <algorithm>
#include <iterator>

namespace ysmar::platform {

namespace {

// The dialog programs in the order they are tried: the desktop's own first, then yad, the one
// the game's packages bring.
constexpr const char* kPrograms[] = {"zenity", "kdialog", "yad"};

}  // namespace

bool SystemFileChooser::available() const {
    return std::any_of(std::begin(kPrograms), std::end(kPrograms),
                       [](const char* name) { return !ChildProcess::findInPath(name).empty(); });
}

std::optional<std::string> SystemFileChooser::choose(Mode mode) {
    const bool save = mode == Mode::Save;
    std::vector<std::string> argv;
    if (auto zenity = ChildProcess::findInPath("zenity"); !zenity.empty()) {
        argv = {zenity.string(), "--file-selection", "--title=Thaloric"};
        if (save) {
            argv.push_back("--save");
            argv.push_back("--confirm-overwrite");
        }
    } else if (auto kdialog = ChildProcess::findInPath("kdialog"); !kdialog.empty()) {
        argv = {kdialog.string(), "--title", "Thaloric", save ? "--getsavefilename" : "--getopenfilename",
                "."};
    } else if (auto yad = ChildProcess::findInPath("yad"); !yad.empty()) {
        argv = {yad.string(), "--file", "--title=Thaloric"};
        if (save) {
            argv.push_back("--save");
            argv.push_back("--confirm-overwrite");
        }
    } else {
        trace("file dialog: none of zenity, kdialog or yad is installed");
        return std::nullopt;
    }
    auto result = ChildProcess::run(argv);
    if (!result) {
        trace("file dialog: " + argv[0] + " could not be run");
        return std::nullopt;
    }
    if (result->exitCode != 0) {
        return std::nullopt;  // cancelled
    }
    std::string path = result->output;
    if (!path.empty() && path.back() == '\n') {
        path.pop_back();
    }
    // One absolute path is the only answer these programs give; anything else is not used.
    if (path.empty() || path[0] != '/' || path.find('\n') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

}  // namespace ysmar::platform

#include "platform/SystemFileChooser.h"

#include "platform/ChildProcess.h"
#include "platform/Trace.h"

namespace ysmar::platform {

bool SystemFileChooser::available() const {
    return !ChildProcess::findInPath("zenity").empty() || !ChildProcess::findInPath("kdialog").empty();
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
    } else {
        trace("file dialog: neither zenity nor kdialog is installed");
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

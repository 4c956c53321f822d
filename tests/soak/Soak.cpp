// The soak run (see soak/SoakRun.h): exit status 1 when it fails, 2 for a wrong command line.
//
//   thaloric_soak [--frames N] [--seed S] [--content DIR] [--save FILE | --start NAME]
//                 [--enter POINT]... [--beside MISC] [--stuck-frames N] [--expect CLASS]...
//                 [--write-save FILE]
//
// DIR is the built game folder (data/, sound/ and the asset list); by default
// $THALORIC_CONTENT_DIR, else the folder above the program. --save starts from a saved game
// file, --start from one of the start saves built at run time (soak/StartSaves.cpp). Each
// --expect names a view or window class (as the reach table prints it) the run must reach.
// --write-save only writes the start save to FILE (to play it in the real game) and runs nothing.
// --enter enters a map point (its index in the point table) once the save has loaded, as
// its window's "Travel" does: 61, the lab, starts in the species designer's look editor. A
// further --enter is entered once the map shows its point, after the one before. --beside
// starts the party a few steps short of the nearest misc object MISC of the first point's area.
// With SOAK_DEBUG set it prints each change of the view and the window stack.
#include "platform/Files.h"
#include "soak/SoakRun.h"
#include "soak/StartSaves.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

bool parse(int argc, char** argv, ysmar::soak::SoakOptions& o) {
    if (const char* env = std::getenv("THALORIC_CONTENT_DIR")) {
        o.content = env;
    } else {
        o.content = ysmar::platform::Files::programDirectory().parent_path();
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        std::string value = argv[++i];
        try {
            if (arg == "--frames") {
                o.frames = std::stol(value);
            } else if (arg == "--seed") {
                o.seed = std::stoull(value);
            } else if (arg == "--content") {
                o.content = value;
            } else if (arg == "--save") {
                o.saveFile = value;
            } else if (arg == "--start") {
                o.startSave = value;
            } else if (arg == "--write-save") {
                o.writeSave = value;
            } else if (arg == "--stuck-frames") {
                o.stuckFrames = std::stol(value);
            } else if (arg == "--enter") {
                o.enterPoints.push_back(std::stoi(value));
            } else if (arg == "--beside") {
                o.besideMisc = std::stoi(value);
            } else if (arg == "--expect") {
                o.expect.push_back(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.frames > 0 && o.stuckFrames > 0 && (o.saveFile.empty() || o.startSave.empty()) &&
           (o.besideMisc < 0 || !o.enterPoints.empty()) &&
           (o.writeSave.empty() || !o.startSave.empty() || !o.saveFile.empty());
}

}  // namespace

int main(int argc, char** argv) {
    ysmar::soak::SoakOptions o;
    if (!parse(argc, argv, o)) {
        std::fputs("usage: thaloric_soak [--frames N] [--seed S] [--content DIR] [--save FILE | --start NAME]\n"
                   "                     [--enter POINT]... [--beside MISC] [--stuck-frames N] [--expect CLASS]...\n"
                   "                     [--write-save FILE]\n",
                   stderr);
        return 2;
    }
    if (!std::filesystem::exists(o.content / "manifest")) {
        std::fprintf(stderr, "soak: no built game in %s (build the content first)\n", o.content.c_str());
        return 2;
    }
    if (!o.saveFile.empty() && !std::filesystem::is_regular_file(o.saveFile)) {
        std::fprintf(stderr, "soak: no save file %s\n", o.saveFile.c_str());
        return 2;
    }
    if (!o.startSave.empty()) {
        bool known = false;
        std::string names;
        for (const auto& s : ysmar::soak::startSaves()) {
            known = known || s.name == o.startSave;
            names += " " + s.name;
        }
        if (!known) {
            std::fprintf(stderr, "soak: no start save '%s' (there are:%s)\n", o.startSave.c_str(), names.c_str());
            return 2;
        }
    }
    const auto result = ysmar::soak::runSoak(o);
    if (!o.writeSave.empty()) {
        for (const auto& failure : result.failures) {
            std::fprintf(stderr, "soak: %s\n", failure.c_str());
        }
        return result.passed ? 0 : 1;
    }
    std::fputs(ysmar::soak::formatReach(result.reached).c_str(), stdout);
    for (const auto& failure : result.failures) {
        std::fprintf(stderr, "soak: %s\n", failure.c_str());
    }
    const std::string start = !o.saveFile.empty()    ? "the save " + o.saveFile.string()
                              : !o.startSave.empty() ? "the start save " + o.startSave
                                                     : "the splash";
    std::printf("soak: %ld frames from %s (%ld in a game), seed %llu, %d restarts; heap in use %ld KiB after "
                "warm-up, %ld KiB at the end: %s\n",
                o.frames, start.c_str(), result.inGameFrames, static_cast<unsigned long long>(o.seed),
                result.restarts, result.heapStartKiB, result.heapEndKiB, result.passed ? "passed" : "FAILED");
    return result.passed ? 0 : 1;
}

// Builds every sound and music track of the game into <out>/sound/<word>.ogg, with their
// volumes in <out>/data/volume.xml and their origins in <out>/licenses/sounds.txt.
//
//   thaloric_sounds --list sounds.txt --effects effects.txt --songs music.txt
//                   --flare UNPACKED_FANTASYCORE_DIR --out CONTENT_DIR [--state DIR] [--jobs N]
//                   [--stamp FILE]
//
// Sounds already made from the same recipe by the same tool are kept. The stamp file is
// written only when every wanted source was there, so a build that had to stand in for a
// missing package tries again next time.
#include "Builder.h"
#include "Catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace sounds;

namespace {

// Hashes the bytes of the running executable, or of argv0 when /proc/self/exe cannot be opened;
// the result is passed to buildEntry as toolId.
std::string toolIdentity(const char* argv0) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in)
        in.open(argv0, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::to_string(fnv1a(ss.str()));
}

// Escapes the characters that matter inside a double-quoted XML attribute.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Default stream formatting: 0.5 becomes "0.5", 1 becomes "1", with at most six significant
// digits.
std::string percent(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

// The text goes to a hidden file in the same directory, which is closed and checked and then
// renamed over the target, so the target never holds a half-written file.
void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::string tmpName = ".";
    tmpName += file.filename().string();
    tmpName += ".partial-sounds";
    const fs::path tmp = file.parent_path() / tmpName;
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << text;
        if (!out)
            throw std::runtime_error("cannot write " + file.string());
    }
    fs::rename(tmp, file);
}

// results must be indexed like cat.entries; an entry from the fromFlare path is listed as
// unchanged only when it is music with no start, trim or fade and a gain of 1.
std::string licences(const Catalogue& cat, const std::vector<Outcome>& results) {
    std::ostringstream flare, made;
    for (size_t i = 0; i < cat.entries.size(); ++i) {
        const Entry& e = cat.entries[i];
        if (results[i].fromFlare) {
            const bool copied = e.music && e.start == 0 && e.trim == 0 && e.fade == 0 && e.gain == 1;
            flare << "  sound/" << e.name << ".ogg  <-  mods/fantasycore/" << e.flare
                  << (copied ? " (unchanged)" : " (modified: cut, faded or scaled, and encoded again)")
                  << "\n";
        } else {
            made << "  sound/" << e.name << ".ogg\n";
        }
    }
    std::ostringstream out;
    out << "Sounds and music (sound/*.ogg)\n"
           "==============================\n\n";
    // Each section is written only when it has at least one entry.
    if (!flare.str().empty()) {
        out << "From the game \"Flare\" (fantasycore), as packaged by Debian in flare-game 1.14-1:\n"
               "  Copyright 2012-2021 Clint Bellanger and the Flare contributors; composers Brandon Morris\n"
               "  and remaxim; foley artists Brandon Morris, Justin Jacobs and rubberduck.\n"
               "  Licence: Creative Commons Attribution-ShareAlike 3.0 or later (CC-BY-SA 3.0+),\n"
               "  https://creativecommons.org/licenses/by-sa/3.0/ . These files, and any change made to\n"
               "  them here, are shared under the same licence.\n"
            << flare.str() << "\n";
    }
    if (!made.str().empty()) {
        out << "Made for Thaloric by its own sound tool (tools/sounds) from the recipes in\n"
               "content/sounds (effect synthesis and sequenced music); no third-party material:\n"
            << made.str() << "\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Arguments are read in flag/value pairs: a trailing odd argument is ignored and a repeated
    // flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    for (const char* need : {"--list", "--effects", "--songs", "--out"}) {
        if (!args.count(need)) {
            std::cerr
                << "usage: thaloric_sounds --list FILE --effects FILE --songs FILE --flare DIR --out DIR"
                   " [--state DIR] [--jobs N] [--stamp FILE]\n";
            return 2;
        }
    }
    const auto begin = std::chrono::steady_clock::now();
    try {
        const Catalogue cat = Catalogue::load(args["--list"], args["--effects"], args["--songs"]);
        const fs::path out = args["--out"];
        const fs::path flareDir = args.count("--flare") ? fs::path(args["--flare"]) : fs::path();
        const fs::path stateDir = args.count("--state") ? fs::path(args["--state"]) : out / ".sounds-made";
        fs::create_directories(out / "sound");
        const std::string toolId = toolIdentity(argv[0]);
        // The old stamp is removed first, so a run that fails or has missing sources leaves none
        // behind.
        if (args.count("--stamp"))
            fs::remove(args["--stamp"]);

        // hardware_concurrency may return 0, and a non-numeric --jobs gives 0 from atoi; both
        // become 1.
        unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
        if (args.count("--jobs"))
            jobs = unsigned(std::max(1, std::atoi(args["--jobs"].c_str())));

        // Long pieces first, so that the workers finish together.
        std::vector<size_t> order(cat.entries.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Music (true) sorts before effects; the stable sort keeps catalogue order within each
        // group.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return cat.entries[a].music > cat.entries[b].music; });

        std::vector<Outcome> results(cat.entries.size());
        std::vector<std::string> errors(cat.entries.size());
        std::atomic<size_t> next{0};
        // Workers take indices from a shared atomic counter, and each writes only its own slot in
        // results and errors, so the slots need no lock.
        auto work = [&] {
            for (size_t k; (k = next++) < order.size();) {
                const size_t i = order[k];
                try {
                    results[i] = buildEntry(cat, cat.entries[i], flareDir, out, stateDir, toolId);
                } catch (const std::exception& ex) {
                    errors[i] = ex.what();
                }
            }
        };
        std::vector<std::thread> threads;
        // Starts jobs-1 extra threads and works on the main thread too, never more threads than
        // entries: jobs 8 with 3 entries starts 2.
        for (unsigned t = 1; t < std::min<size_t>(jobs, order.size()); ++t)
            threads.emplace_back(work);
        work();
        for (auto& t : threads)
            t.join();

        bool failed = false;
        std::vector<std::string> missing;
        int fromFlare = 0, made = 0, reused = 0;
        // Reports in catalogue order, not build order; a failed entry is reported and the rest are
        // still listed.
        for (size_t i = 0; i < cat.entries.size(); ++i) {
            const Entry& e = cat.entries[i];
            if (!errors[i].empty()) {
                std::cerr << "sounds: " << e.name << ": " << errors[i] << "\n";
                failed = true;
                continue;
            }
            const Outcome& r = results[i];
            if (!r.missing.empty())
                missing.push_back(r.missing);
            (r.fromFlare ? fromFlare : made)++;
            reused += r.reused;
            char line[200];
            std::snprintf(line, sizeof line, "  %-16s %-5s %-4s %7.2f s  %-6s %s\n", e.name.c_str(),
                          e.music ? "music" : "sfx", e.loop ? "loop" : "once", r.seconds,
                          r.fromFlare ? "flare" : "made",
                          r.reused ? "(up to date)"
                                   : ("(" + std::to_string(r.workSeconds).substr(0, 4) + " s)").c_str());
            std::cout << line;
        }
        // If any entry failed, neither the volume list nor the licence file is written.
        if (failed) {
            std::cerr << "sounds: failed; no volume list written\n";
            return 1;
        }

        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<volumes>\n";
        for (const Entry& e : cat.entries)
            xml << "  <volume name=\"" << xmlEscape(e.name) << "\" value=\"" << percent(e.volume) << "\"/>\n";
        xml << "</volumes>\n";
        writeText(out / "data" / "volume.xml", xml.str());
        writeText(out / "licenses" / "sounds.txt", licences(cat, results));

        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::cout << "sounds: " << cat.entries.size() << " sounds (" << fromFlare << " from flare-game, "
                  << made << " made here; " << reused << " already up to date) in " << took << " s on "
                  << jobs << " threads\n";
        // The stamp is written only when every entry found its source.
        if (!missing.empty()) {
            std::cout << "sounds: the flare-game package was not available; made stand-ins for:";
            for (const auto& m : missing)
                std::cout << " " << m;
            std::cout << "\n";
        } else if (args.count("--stamp")) {
            writeText(args["--stamp"], "ok\n");
        }
        return 0;
    } catch (const std::exception& ex) {
        std::cerr << "sounds: " << ex.what() << "\n";
        return 1;
    }
}

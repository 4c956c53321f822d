// The picture tool: builds every image the game draws into a data/ folder, from the fetched
// art (see fetch-sources.sh) and from its own drawing, and writes the art part of the
// licence file.
//
//   thaloric-art --out DATA_DIR --lists CONTENT_ART_DIR [--cache DIR | --no-sources]
//                [--font FILE] [--licences FILE] [--tables DIR] [--only NAME]
//
// --no-sources draws every picture that would come from outside art as a placeholder, in
// the same layout; a missing source folder has the same effect for that source.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "Art.h"

using namespace ysmar::art;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path out, cache, lists, font, licences, tables;
    std::string only;
    bool noSources = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "thaloric-art: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out")
            out = value();
        else if (a == "--cache")
            cache = value();
        else if (a == "--lists")
            lists = value();
        else if (a == "--font")
            font = value();
        else if (a == "--licences")
            licences = value();
        else if (a == "--only")
            only = value();
        else if (a == "--tables")
            tables = value();
        else if (a == "--no-sources")
            noSources = true;
        else {
            std::fprintf(stderr, "thaloric-art: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: thaloric-art --out DATA_DIR --lists DIR [--cache DIR | --no-sources]\n");
        return 2;
    }
    fs::create_directories(out);
    Sources sources(noSources ? fs::path() : cache);
    Context ctx{sources, out, lists, font, tables};

    const std::pair<const char*, std::function<bool(Context&)>> steps[] = {
        {"font", buildFont},
        {"core", buildCore},
        {"screens", buildScreens},
        {"portraits", buildPortraits},
        {"backgrounds", buildBackgrounds},
        {"map", buildMap},
        {"small", buildSmallImages},
    };
    bool ok = true;
    for (auto& [name, step] : steps) {
        if (!only.empty() && only != name)
            continue;
        if (!step(ctx)) {
            std::fprintf(stderr, "thaloric-art: building %s failed\n", name);
            ok = false;
        }
    }
    for (const auto& m : sources.missing())
        std::fprintf(stderr, "thaloric-art: source missing: %s; its pictures are placeholders\n", m.c_str());
    if (!licences.empty()) {
        fs::create_directories(licences.parent_path());
        std::ofstream f(licences);
        f << licenceText(ctx);
        ok = ok && bool(f);
    }
    return ok ? 0 : 1;
}

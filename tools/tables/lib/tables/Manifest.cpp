/*
 * Builds the asset list text: every regular, non-temporary file under the data and sound folders,
 * as forward-slash paths relative to the content folder, sorted, one per line under a comment
 * header.
 */
#include "tables/Manifest.h"

#include <algorithm>
#include <vector>

#include "platform/Files.h"

namespace ysmar::tables {

std::string Manifest::build(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    for (const char* folder : {"data", "sound"}) {
        const fs::path root = contentDir / folder;
        // A missing folder is skipped, so a content folder holding only one of the two still
        // yields a list.
        if (!fs::is_directory(root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() ||
                platform::Files::isTemporaryName(entry.path().filename().string())) {
                continue;
            }
            // generic_string uses '/' as the separator, so the list reads the same on every
            // system.
            const std::string path = fs::relative(entry.path(), contentDir).generic_string();
            // The game's run-time custom species file is matched by its exact relative path.
            if (path == "data/custom_followers") {
                continue;
            }
            paths.push_back(path);
        }
    }
    // Directory iteration order is not fixed, so sorting keeps the output stable between builds.
    std::sort(paths.begin(), paths.end());
    std::string text = "# Assets of the game, written by the content build.\n";
    for (const auto& p : paths) {
        text += p + "\n";
    }
    return text;
}

}  // namespace ysmar::tables

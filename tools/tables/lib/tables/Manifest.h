#pragma once

#include <filesystem>
#include <string>

namespace ysmar::tables {

// The asset list "manifest": every file the content build wrote under data/ and sound/, one
// path a line relative to the content folder, sorted. The game's asset library opens nothing
// that is not listed. Files the game writes itself at run time (the custom species file) are
// not assets and are left out.
class Manifest {
public:
    static std::string build(const std::filesystem::path& contentDir);
};

}  // namespace ysmar::tables

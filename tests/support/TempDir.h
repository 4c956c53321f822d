#pragma once

#include <filesystem>
#include <string>

namespace ysmar::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. Tests write only here, never into the source tree.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The checked-out source tree (for committed fixtures and golden files).
std::filesystem::path sourceDir();
// The folder holding the built content (data/, sound/, manifest).
std::filesystem::path contentDir();
// The whole of a file, byte for byte.
std::string readText(const std::filesystem::path& file);

}  // namespace ysmar::test

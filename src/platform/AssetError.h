#pragma once

#include <stdexcept>
#include <string>

namespace ysmar::platform {

// An asset that cannot be delivered: not in the asset list, missing on disk, or unreadable.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string path, const std::string& reason)
        : std::runtime_error("asset " + path + ": " + reason), path_(std::move(path)) {}
    // The asset's path as the game asked for it ("data/core.png").
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace ysmar::platform

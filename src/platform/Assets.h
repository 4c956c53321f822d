#pragma once

#include "platform/AssetError.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ysmar::platform {

class BitmapData;

// The game's read-only content (data tables, images, sounds, volume.xml), found by paths
// relative to the asset root, which is the program's folder unless a test sets another.
//
// Every asset must be named in the asset list, the file "manifest" in the asset root that
// the content build writes. Its format:
//
//   # comment lines and blank lines are ignored
//   data/core.png
//   data/volume.xml
//   sound/drop.ogg
//
// - one asset per line, UTF-8, relative to the asset root, '/' between folders;
// - spaces and tabs around a line and a trailing carriage return are dropped;
// - no absolute paths, no "." or ".." parts, no empty parts; such lines are skipped with a
//   trace line (the list cannot name a file outside the root);
// - order does not matter and a path listed twice counts once.
//
// An asset that is not listed, missing or unreadable gives a trace line with its path on
// stderr and an AssetError to the caller, never a crash or a blank. Images are decoded PNG
// bitmaps (or their file's bytes); sounds come as a file path, so the mixer can stream
// long music instead of holding it whole.
//
// Game-thread use is the normal case, but every function is safe from any thread.
class Assets {
public:
    static std::vector<std::uint8_t> getBytes(std::string_view path);
    static std::string getText(std::string_view path);
    // A PNG image, decoded. Not cached: callers keep the bitmaps they reuse.
    static std::shared_ptr<BitmapData> getImage(std::string_view path);
    // An image file's bytes (PNG); the same as getBytes, named for the call sites.
    static std::vector<std::uint8_t> getImageBytes(std::string_view path) { return getBytes(path); }
    // The file to open for a sound ("sound/drop.ogg").
    static std::filesystem::path getSoundPath(std::string_view path) { return resolve(path); }
    // The file of a listed asset that exists; throws AssetError otherwise.
    static std::filesystem::path resolve(std::string_view path);
    // True when the asset is listed and its file exists. No trace line: a question, not a failure.
    static bool exists(std::string_view path);

    static std::filesystem::path root();
    // Points the library at another folder (tests, tools); the list is read again on next use.
    static void setRoot(std::filesystem::path root);
    // Back to the program's folder.
    static void resetRoot();
};

}  // namespace ysmar::platform

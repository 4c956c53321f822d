/*
 * Backs Assets with one process-wide Library under a mutex, holding the root, whether the manifest
 * was read, why reading it failed, and the listed paths. The manifest is read lazily on the first
 * lookup, and again after setRoot or resetRoot clears loaded. Every read goes through locate,
 * which checks the list and then the disk, and every failure goes through fail, which traces and
 * throws AssetError.
 */
#include "platform/Assets.h"

#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "platform/Trace.h"

#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace ysmar::platform {

namespace fs = std::filesystem;

namespace {

struct Library {
    std::mutex mutex;
    std::optional<fs::path> root;  // unset: the program's folder
    bool loaded = false;
    std::string problem;  // why the list could not be read, when it could not
    // std::less<> lets contains() take the caller's string_view without building a std::string.
    std::set<std::string, std::less<>> listed;
};

Library& library() {
    // A function-local static, so it is built on first use and its construction is thread-safe.
    static Library lib;
    return lib;
}

// A path the list may name: relative, '/'-separated, no empty, "." or ".." parts.
bool isSafeRelative(std::string_view path) {
    // Besides empty and absolute paths, an embedded NUL is refused.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Running to start == size makes a trailing '/' give a last empty part: "data/" splits into
    // "data" and "" and is refused, as is "a//b".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The caller must hold the mutex. The fallback to the working folder is stored in root, so it is
// chosen once until setRoot or resetRoot.
fs::path rootLocked(Library& lib) {
    if (!lib.root) {
        try {
            lib.root = Files::programDirectory();
        } catch (const FileError& e) {
            trace(std::string("assets: ") + e.what() + "; looking in the working folder");
            lib.root = fs::current_path();
        }
    }
    return *lib.root;
}

void loadLocked(Library& lib) {
    if (lib.loaded) {
        return;
    }
    // Marked loaded before reading, so a missing manifest is not retried on every lookup. Its
    // problem is kept and reported for every asset until the root changes.
    lib.loaded = true;
    // Cleared because a new root must not keep the old list's entries.
    lib.listed.clear();
    lib.problem.clear();
    const fs::path manifest = rootLocked(lib) / "manifest";
    std::string text;
    try {
        auto bytes = Files::readFile(manifest);
        text.assign(bytes.begin(), bytes.end());
    } catch (const FileError& e) {
        lib.problem = std::string("the asset list cannot be read (") + e.what() + ")";
        trace("assets: " + lib.problem);
        return;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        auto first = line.find_first_not_of(" \t\r");
        // Only a '#' after leading blanks starts a comment; a '#' later in a line is part of the
        // path.
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        auto last = line.find_last_not_of(" \t\r");
        // "  data/core.png\r" becomes "data/core.png".
        std::string path = line.substr(first, last - first + 1);
        if (!isSafeRelative(path)) {
            trace("assets: " + manifest.string() + " line " + std::to_string(number) + " skipped: \"" + path +
                  "\" is not a relative path inside the asset folder");
            continue;
        }
        lib.listed.insert(std::move(path));
    }
}

// The file of a listed asset, or the reason there is none.
fs::path locate(std::string_view path, std::string& reason) {
    Library& lib = library();
    // The lock covers the load and the lookup together, so a concurrent setRoot cannot swap the
    // list in between.
    std::lock_guard lock(lib.mutex);
    loadLocked(lib);
    if (!lib.problem.empty()) {
        reason = lib.problem;
        return {};
    }
    if (!lib.listed.contains(path)) {
        reason = "not in the asset list";
        return {};
    }
    fs::path file = rootLocked(lib) / fs::path(std::string(path));
    std::error_code ec;
    // The error_code overload turns a file-system error into the "missing" reason instead of an
    // exception.
    if (!fs::is_regular_file(file, ec)) {
        reason = "listed but missing at " + file.string();
        return {};
    }
    // An empty path is the failure signal, with the cause in reason.
    return file;
}

[[noreturn]] void fail(std::string_view path, const std::string& reason) {
    trace("asset missing: " + std::string(path) + " (" + reason + ")");
    throw AssetError(std::string(path), reason);
}

}  // namespace

fs::path Assets::resolve(std::string_view path) {
    std::string reason;
    fs::path file = locate(path, reason);
    if (file.empty()) {
        fail(path, reason);
    }
    return file;
}

// fail is never reached here, so a negative answer leaves no trace line.
bool Assets::exists(std::string_view path) {
    std::string reason;
    return !locate(path, reason).empty();
}

std::vector<std::uint8_t> Assets::getBytes(std::string_view path) {
    fs::path file = resolve(path);
    try {
        // A file that passed locate but then cannot be read still ends as AssetError with the read
        // error as reason.
        return Files::readFile(file);
    } catch (const FileError& e) {
        fail(path, e.what());
    }
}

std::shared_ptr<BitmapData> Assets::getImage(std::string_view path) {
    auto bytes = getBytes(path);
    auto image = BitmapData::decodePng(bytes.data(), bytes.size());
    if (!image) {
        fail(path, "not a readable PNG image");
    }
    return image;
}

std::string Assets::getText(std::string_view path) {
    auto bytes = getBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

fs::path Assets::root() {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    return rootLocked(lib);
}

// Clearing loaded makes the next lookup read the manifest from the new root.
void Assets::setRoot(fs::path root) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.root = std::move(root);
    lib.loaded = false;
}

void Assets::resetRoot() {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.root.reset();
    lib.loaded = false;
}

}  // namespace ysmar::platform

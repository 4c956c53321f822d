// Saving and loading whole games, the save files, the autosave and the custom species file.
#include "shell/Main.h"

#include "map/MapRenderer.h"
#include "model/FollowerType.h"
#include "model/InvalidRecord.h"
#include "platform/ByteArray.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Trace.h"
#include "platform/Zlib.h"
#include "shell/SaveRecord.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ysmar {

namespace {

constexpr const char* kCustomFollowers = "custom_followers";

// The game's own folder before a write into it: made when missing, and cleared of what
// writes killed half-way left behind. False (with a trace line) when it cannot be made.
bool readyDataDir() {
    const auto folder = Main::getDataDir();
    platform::Files::removeStaleTemporaries(folder);
    try {
        platform::Files::createDirectory(folder);
        return true;
    } catch (const platform::FileError& e) {
        platform::trace(e.what());
        return false;
    }
}

}  // namespace

void Main::save(platform::ByteArray& bytes) {
    header_pos = static_cast<int>(SaveRecord::write(bytes));
}

bool Main::load(platform::ByteArray& bytes) {
    std::optional<SaveRecord> record;
    try {
        record = SaveRecord::parse(bytes);
    } catch (const platform::EOFError&) {
        platform::trace("cannot load the saved game: the record is cut short");
        return false;
    } catch (const std::exception& e) {
        // InvalidRecord, and anything else a damaged record may raise: not loaded either way.
        platform::trace(std::string("cannot load the saved game: ") + e.what());
        return false;
    }
    record->commit();
    stTime = getTime();
    setView(map::MapRenderer::create(), true);
    return true;
}

// --- Files ----------------------------------------------------------------------------------

std::filesystem::path Main::getDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "thaloric";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "thaloric";
}

bool Main::isSaveName(std::string_view name) {
    if (name == "autosave") {
        return true;
    }
    return name.size() == 7 && name.substr(0, 4) == "save" &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<platform::ByteArray> Main::loadBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    try {
        return platform::ByteArray(platform::Files::readFile(path, maxBytes));
    } catch (const platform::FileError& e) {
        platform::trace(e.what());
        return std::nullopt;
    }
}

bool Main::saveBytes(const std::filesystem::path& path, const platform::ByteArray& bytes) {
    // What earlier writes of this file, killed half-way, left beside it goes first; the
    // folder may be the player's own, so nothing else of it is touched.
    platform::Files::removeStaleTemporariesOf(path);
    try {
        platform::Files::writeFile(path, bytes.bytes());
        return true;
    } catch (const platform::FileError& e) {
        platform::trace(e.what());
        return false;
    }
}

std::optional<platform::ByteArray> Main::loadFile(const std::string& name) {
    if (!isSaveName(name)) {
        platform::trace("refused to read a save named \"" + name + "\"");
        return std::nullopt;
    }
    return loadBytes(getDataDir() / name);
}

bool Main::saveFile(const std::string& name, const platform::ByteArray& bytes) {
    if (!isSaveName(name)) {
        platform::trace("refused to write a save named \"" + name + "\"");
        return false;
    }
    return readyDataDir() && saveBytes(getDataDir() / name, bytes);
}

std::vector<std::string> Main::listSaves() {
    platform::Files::removeStaleTemporaries(getDataDir());
    std::vector<std::string> names;
    for (auto& name : platform::Files::listDirectory(getDataDir())) {
        if (isSaveName(name)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareStr(a, b) < 0; });
    return names;
}

void Main::compress(platform::ByteArray& bytes) {
    // The fastest level: a late game's record is about a hundred kilobytes of look-alike
    // records, which the default level takes several times as long over.
    platform::Zlib::compress(bytes, platform::Zlib::FASTEST);
}

void Main::uncompress(platform::ByteArray& bytes) {
    uncompress(bytes, platform::Zlib::MAX_OUTPUT);
}

void Main::uncompress(platform::ByteArray& bytes, std::size_t maxOutput) {
    try {
        platform::Zlib::uncompress(bytes, maxOutput);
    } catch (const platform::ZlibError&) {
        // Not a zlib stream: an uncompressed record still loads.
        bytes.setPosition(0);
    }
}

bool Main::saveGame(const std::string& name) {
    if (!player || !instance) {
        platform::trace("no game in play to save");
        return false;
    }
    platform::ByteArray bytes;
    instance->save(bytes);
    compress(bytes);
    return saveFile(name, bytes);
}

bool Main::loadGame(const std::string& name) {
    auto bytes = loadFile(name);
    if (!bytes || !instance) {
        return false;
    }
    uncompress(*bytes);
    return instance->load(*bytes);
}

bool Main::autosave() {
    return saveGame("autosave");
}

std::optional<platform::ByteArray> Main::loadData(const std::string& name) {
    const auto path = getDataDir() / name;
    if (!platform::Files::exists(path)) {
        return std::nullopt;
    }
    return loadBytes(path);
}

bool Main::saveData(const std::string& name, const platform::ByteArray& bytes) {
    return readyDataDir() && saveBytes(getDataDir() / name, bytes);
}

std::vector<std::shared_ptr<FollowerType>> Main::getAddTypes() {
    auto bytes = loadData(kCustomFollowers);
    return bytes ? readAddTypes(*bytes) : std::vector<std::shared_ptr<FollowerType>>{};
}

std::vector<std::shared_ptr<FollowerType>> Main::readAddTypes(platform::ByteArray& bytes, bool* damaged) {
    std::vector<std::shared_ptr<FollowerType>> types;
    bool lost = false;
    while (bytes.bytesAvailable() > 0) {
        const std::size_t start = bytes.position();
        try {
            types.push_back(FollowerType::read(bytes, FollowerType::TOTAL + static_cast<int>(types.size())));
        } catch (const InvalidRecord& e) {
            // A whole record naming what the tables do not hold: the records after it stay.
            platform::trace(std::string("custom species file: stepped over a damaged record (") + e.what() + ")");
            lost = true;
            bytes.setPosition(start);
            if (!FollowerType::skip(bytes, FollowerType::TOTAL)) {
                break;
            }
        } catch (const std::exception& e) {
            // A cut tail: the whole records before it are kept.
            platform::trace(std::string("custom species file: dropped a cut tail (") + e.what() + ")");
            lost = true;
            break;
        }
    }
    if (damaged != nullptr) {
        *damaged = lost;
    }
    return types;
}

namespace {

// Moves a file that could not be read whole out of the way of a new write, under the first
// free name "<name>.damaged-N"; false (with a trace line) when it cannot be moved.
bool keepAside(const std::filesystem::path& path) {
    for (int n = 1; n < 1000; ++n) {
        auto aside = path;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) {
            continue;
        }
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            platform::trace("cannot keep " + path.string() + " aside: " + ec.message());
            return false;
        }
        platform::trace("kept " + path.string() + ", which could not be read whole, as " + aside.string());
        return true;
    }
    platform::trace("cannot keep " + path.string() + " aside: no free name");
    return false;
}

}  // namespace

bool Main::addFollowerType(const std::shared_ptr<FollowerType>& type) {
    const auto path = getDataDir() / kCustomFollowers;
    std::vector<std::shared_ptr<FollowerType>> types;
    bool damaged = false;
    if (platform::Files::exists(path)) {
        auto bytes = loadBytes(path);
        if (bytes) {
            types = readAddTypes(*bytes, &damaged);
        } else {
            damaged = true;
        }
    }
    // Never write over what could not be read without keeping it.
    if (damaged && !keepAside(path)) {
        return false;
    }
    types.push_back(type);
    platform::ByteArray bytes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The file's records carry the appearance, written for custom ids only.
        const int id = types[i]->id;
        types[i]->id = FollowerType::TOTAL + static_cast<int>(i);
        types[i]->write(bytes);
        types[i]->id = id;
    }
    return saveData(kCustomFollowers, bytes);
}

double Main::getPlayTime() {
    return getTime() - stTime + loadTime;
}

double Main::getTime() {
    return platform::Clock::seconds();
}

}  // namespace ysmar

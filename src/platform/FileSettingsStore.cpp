/*
 * Loads a JSON settings file into typed values on construction and writes the whole object back on
 * flush. load() sorts each top-level member into values_ as bool, int, double or string, or into
 * kept_ as dumped JSON text; set and remove erase the key from kept_, so a key lives in at most
 * one map. A file that fails to read or parse leaves both maps empty and is renamed aside; when
 * the rename fails, writable_ is cleared and every later flush returns false without writing.
 */
#include "platform/FileSettingsStore.h"

#include "platform/Files.h"
#include "platform/Trace.h"

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace ysmar::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

}  // namespace

// The name becomes a file name, so it is checked before the path is built; loading happens in the
// constructor.
FileSettingsStore::FileSettingsStore(const std::string& name, fs::path folder) : folder_(std::move(folder)) {
    if (!isValidName(name)) {
        throw std::invalid_argument("not a settings store name: " + name);
    }
    path_ = folder_ / (name + ".json");
    load();
}

fs::path FileSettingsStore::defaultFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "thaloric";
    }
    const char* home = std::getenv("HOME");
    fs::path base;
    if (home && *home) {
        base = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = ".";
    }
    return base / ".config" / "thaloric";
}

void FileSettingsStore::load() {
    std::error_code ec;
    // When exists itself reports an error, reading is attempted anyway.
    if (!fs::exists(path_, ec) && !ec) {
        return;  // a first run: an empty store
    }
    std::string problem;
    try {
        auto bytes = Files::readFile(path_, kMaxFileSize);
        json doc = json::parse(bytes.begin(), bytes.end());
        if (!doc.is_object()) {
            problem = "not a JSON object";
        } else {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                const json& v = it.value();
                if (v.is_boolean()) {
                    values_[it.key()] = v.get<bool>();
                } else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                           v <= std::numeric_limits<int>::max()) {
                    values_[it.key()] = v.get<int>();
                } else if (v.is_number()) {
                    values_[it.key()] = v.get<double>();
                } else if (v.is_string()) {
                    values_[it.key()] = v.get<std::string>();
                } else {
                    // null, arrays and objects are kept as text so flush can write them back
                    // unchanged.
                    kept_[it.key()] = v.dump();
                }
            }
        }
    } catch (const json::parse_error& e) {
        // Only the position: the parser's message quotes the file, which may hold a login.
        problem = "not valid JSON at byte " + std::to_string(e.byte);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        return;
    }
    // The store starts empty however much was read before the problem.
    values_.clear();
    kept_.clear();
    // keptAs stays empty unless the rename below succeeds.
    unreadable_ = Unreadable{path_, std::nullopt};
    // Keep the damaged file under the first free name; never overwrite an earlier one.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path_;
        aside += ".damaged-" + std::to_string(n);
        if (fs::exists(aside, ec) || ec) {
            continue;
        }
        // A failed rename ends the search rather than trying the next name.
        if (std::rename(path_.c_str(), aside.c_str()) == 0) {
            unreadable_->keptAs = aside;
            trace("settings: " + path_.string() + " is damaged (" + problem + "); kept as " + aside.string() +
                  ", starting with empty settings");
            return;
        }
        trace("settings: " + path_.string() + " is damaged (" + problem + ") and cannot be moved aside (" +
              std::strerror(errno) + "); settings will not be saved");
        writable_ = false;
        return;
    }
    // Reached only when all 999 names are taken.
    trace("settings: " + path_.string() + " is damaged (" + problem + "); settings will not be saved");
    writable_ = false;
}

std::optional<SettingValue> FileSettingsStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool FileSettingsStore::contains(const std::string& key) const {
    return values_.contains(key) || kept_.contains(key);
}

void FileSettingsStore::set(const std::string& key, SettingValue value) {
    // Setting a key replaces any kept raw JSON, so the new value is what gets written.
    kept_.erase(key);
    values_[key] = std::move(value);
}

void FileSettingsStore::remove(const std::string& key) {
    kept_.erase(key);
    values_.erase(key);
}

bool FileSettingsStore::flush() {
    // Writing now would overwrite the damaged file that could not be moved aside.
    if (!writable_) {
        trace("settings: not saved, " + path_.string() + " is kept as it was");
        return false;
    }
    json doc = json::object();
    for (const auto& entry : kept_) {
        // The text came from dump, so it parses back to the same value.
        doc[entry.first] = json::parse(entry.second);
    }
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        // Assigns whichever alternative the variant holds: bool, int, double or string.
        std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
    }
    try {
        // Permissions are set only on a folder created here; an existing folder keeps its own.
        if (!fs::is_directory(folder_)) {
            Files::createDirectory(folder_);
            // The folder holds nothing for other users either.
            fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace);
        }
        // Strings are stored as given; bytes that are not UTF-8 are replaced, not fatal.
        Files::writeFile(path_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n",
                         Files::Mode::Private);
    } catch (const std::exception& e) {
        // On failure the values stay in memory; only the file is not updated.
        trace(std::string("settings: cannot save: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace ysmar::platform

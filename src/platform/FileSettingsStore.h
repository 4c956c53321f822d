#pragma once

#include "platform/SettingsStore.h"

#include <filesystem>
#include <map>

namespace ysmar::platform {

// A settings store kept as one JSON object in <folder>/<name>.json, for example
// ~/.config/thaloric/settings.json:
//
//   {"bgm_vol": 0.6, "battle_speed": 36, "fullscreen": false, "tldb_user": "Ana"}
//
// JSON booleans, integers, numbers with a fraction and strings map to Bool, Int, Float and
// String. A value of another JSON type (a list, an object, null) reads as absent but is kept
// as it was, and written back as it was until the key is set or removed: the store never
// drops what it found. The file is written atomically and readable by its owner only (0600),
// since it may hold a login. A file that cannot be read or parsed counts as an empty store and
// is renamed aside to <name>.json.damaged-<n> on opening (unreadable() says so), so the next
// flush does not destroy what the player might still want back.
class FileSettingsStore : public SettingsStore {
public:
    FileSettingsStore(const std::string& name, std::filesystem::path folder);

    std::optional<SettingValue> get(const std::string& key) const override;
    bool contains(const std::string& key) const override;
    void set(const std::string& key, SettingValue value) override;
    void remove(const std::string& key) override;
    bool flush() override;
    std::optional<Unreadable> unreadable() const override { return unreadable_; }

    const std::filesystem::path& path() const { return path_; }

    // $XDG_CONFIG_HOME/thaloric when that is an absolute path, else ~/.config/thaloric.
    static std::filesystem::path defaultFolder();

private:
    void load();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::map<std::string, SettingValue> values_;
    // The values of other JSON types, as JSON text.
    std::map<std::string, std::string> kept_;
    std::optional<Unreadable> unreadable_;
    // False when a damaged file could not be moved aside: flushing would overwrite it.
    bool writable_ = true;
};

}  // namespace ysmar::platform

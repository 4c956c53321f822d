#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ysmar::platform {

// One stored setting: Bool, Int, Float or String.
using SettingValue = std::variant<bool, int, double, std::string>;

// A named local key-value store whose values survive between runs (the game opens one
// named "settings"). Reading a key that was never set gives "absent", which callers use
// to keep their own defaults. Changes live in memory until flush() writes the whole store.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A file the store could not read at all when it was opened.
    struct Unreadable {
        std::filesystem::path file;
        // Where the file was moved aside; nothing when it could not be moved (then the store
        // never writes over it).
        std::optional<std::filesystem::path> keptAs;
    };

    virtual std::optional<SettingValue> get(const std::string& key) const = 0;
    // Whether the key is stored at all, also with a value of none of the four types.
    virtual bool contains(const std::string& key) const { return get(key).has_value(); }
    virtual void set(const std::string& key, SettingValue value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Writes the store out. False (with a trace line) when that failed; the game goes on
    // with the values in memory.
    virtual bool flush() = 0;
    // Whether opening found the stored file unreadable (the store then started empty).
    virtual std::optional<Unreadable> unreadable() const { return std::nullopt; }

    // Typed reads: absent when the key is missing or holds another type. A Float read
    // also accepts an Int.
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<int> getInt(const std::string& key) const;
    std::optional<double> getFloat(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;

    // The store of that name: a file under the user's config folder, unless a test has
    // installed another opener. A name is letters, digits, '-' and '_' only.
    static std::shared_ptr<SettingsStore> open(const std::string& name);
    using Opener = std::function<std::shared_ptr<SettingsStore>(const std::string& name)>;
    // Replaces how open() makes stores; an empty function restores the files.
    static void setOpener(Opener opener);

    static bool isValidName(const std::string& name);
};

}  // namespace ysmar::platform

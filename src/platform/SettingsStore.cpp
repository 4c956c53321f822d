/*
 * Implements the typed reads on top of the virtual get(), the name check, and open(). open() hands
 * a valid name to the opener installed by setOpener(), or else makes a file store in the default
 * folder; the opener is process-wide state guarded by a mutex.
 */
#include "platform/SettingsStore.h"

#include "platform/FileSettingsStore.h"

#include <mutex>
#include <stdexcept>

namespace ysmar::platform {

namespace {

std::mutex openerMutex;
SettingsStore::Opener opener;

template <typename T>
std::optional<T> getAs(const SettingsStore& store, const std::string& key) {
    // Only an exact type match counts: no conversion, so getInt on a stored double gives absent.
    auto value = store.get(key);
    if (value) {
        if (const T* v = std::get_if<T>(&*value)) {
            return *v;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> SettingsStore::getBool(const std::string& key) const {
    return getAs<bool>(*this, key);
}

std::optional<int> SettingsStore::getInt(const std::string& key) const {
    return getAs<int>(*this, key);
}

std::optional<double> SettingsStore::getFloat(const std::string& key) const {
    // Int is tried first, so a stored Int 3 reads as 3.0.
    if (auto i = getAs<int>(*this, key)) {
        return static_cast<double>(*i);
    }
    return getAs<double>(*this, key);
}

std::optional<std::string> SettingsStore::getString(const std::string& key) const {
    return getAs<std::string>(*this, key);
}

std::shared_ptr<SettingsStore> SettingsStore::open(const std::string& name) {
    if (!isValidName(name)) {
        throw std::invalid_argument("not a settings store name: " + name);
    }
    // The opener is copied under the lock and called after unlocking, so an opener may itself call
    // open() or setOpener() without deadlocking.
    Opener current;
    {
        std::lock_guard lock(openerMutex);
        current = opener;
    }
    if (current) {
        return current(name);
    }
    return std::make_shared<FileSettingsStore>(name, FileSettingsStore::defaultFolder());
}

void SettingsStore::setOpener(Opener newOpener) {
    std::lock_guard lock(openerMutex);
    opener = std::move(newOpener);
}

bool SettingsStore::isValidName(const std::string& name) {
    // Valid names are 1 to 64 characters; "my settings" fails on the space.
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace ysmar::platform

/*
 * Keeps settings in a std::map. flush copies the live map into a snapshot and counts the call, and
 * it always reports success.
 */
#include "platform/MemorySettingsStore.h"

namespace ysmar::platform {

std::optional<SettingValue> MemorySettingsStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemorySettingsStore::set(const std::string& key, SettingValue value) {
    // Overwrites any value already stored under the key.
    values_[key] = std::move(value);
}

void MemorySettingsStore::remove(const std::string& key) {
    values_.erase(key);
}

bool MemorySettingsStore::flush() {
    flushed_ = values_;
    ++flushes_;
    return true;
}

}  // namespace ysmar::platform

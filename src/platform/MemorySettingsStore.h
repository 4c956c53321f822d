#pragma once

#include "platform/SettingsStore.h"

#include <map>

namespace ysmar::platform {

// A settings store that lives in memory only, for tests and headless runs. It counts its
// flushes so a test can check that every change was flushed.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<SettingValue> get(const std::string& key) const override;
    void set(const std::string& key, SettingValue value) override;
    void remove(const std::string& key) override;
    bool flush() override;

    int flushCount() const { return flushes_; }
    // What the last flush wrote (what a new run would read).
    const std::map<std::string, SettingValue>& flushed() const { return flushed_; }

private:
    std::map<std::string, SettingValue> values_;
    std::map<std::string, SettingValue> flushed_;
    int flushes_ = 0;
};

}  // namespace ysmar::platform

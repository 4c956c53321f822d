#pragma once

#include "platform/FileChooser.h"

namespace ysmar::platform {

// A test double: returns a set answer and remembers how it was asked.
class FixedFileChooser : public FileChooser {
public:
    explicit FixedFileChooser(std::optional<std::string> answer, bool available = true)
        : answer_(std::move(answer)), available_(available) {}
    std::optional<std::string> choose(Mode mode) override;
    bool available() const override { return available_; }

    int calls() const { return calls_; }
    std::optional<Mode> lastMode() const { return lastMode_; }

private:
    std::optional<std::string> answer_;
    bool available_;
    int calls_ = 0;
    std::optional<Mode> lastMode_;
};

}  // namespace ysmar::platform

#include "platform/Audio.h"

#include "platform/SilentAudio.h"

namespace ysmar::platform {

std::shared_ptr<Audio> Audio::current_;

std::shared_ptr<Audio> Audio::current() {
    if (!current_) {
        current_ = std::make_shared<SilentAudio>();
    }
    return current_;
}

void Audio::install(std::shared_ptr<Audio> audio) {
    current_ = std::move(audio);
}

}  // namespace ysmar::platform

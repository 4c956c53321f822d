#include "platform/Audio.h"

#include "platform/SilentAudio.h"

namespace ysmar::platform {

// Never destroyed: at exit the device would otherwise be torn down in an unknown order with
// the frame loop's own statics. The shell drops the device itself (install(nullptr)) when
// it shuts down in order.
std::shared_ptr<Audio>& Audio::slot() {
    static auto* device = new std::shared_ptr<Audio>();
    return *device;
}

std::shared_ptr<Audio> Audio::current() {
    if (!slot()) {
        slot() = std::make_shared<SilentAudio>();
    }
    return slot();
}

void Audio::install(std::shared_ptr<Audio> audio) {
    slot() = std::move(audio);
}

}  // namespace ysmar::platform

#pragma once

#include <memory>
#include <string>

#include "platform/Sound.h"

namespace ysmar::platform {

// The sound device the game plays through: the SDL mixer when an audio device opens, the
// silent backend otherwise (headless runs, tests, machines without sound).
//
// Game thread only.
class Audio {
public:
    virtual ~Audio() = default;

    // Opens the Ogg file at `path` (a path on disk; the asset library resolves names). Never
    // fails: a missing or unreadable file is reported with its path on stderr and gives a
    // sound that ends at once.
    virtual std::shared_ptr<Sound> load(const std::string& path) = 0;
    // "sdl" or "silent", for the start-up trace and tests.
    virtual std::string name() const = 0;

    // The backend in use; a silent one is installed on first use when none was.
    static std::shared_ptr<Audio> current();
    // Chosen once at start-up (see platform/sdl/SdlAudio.h); tests install their own.
    static void install(std::shared_ptr<Audio> audio);

private:
    static std::shared_ptr<Audio>& slot();
};

}  // namespace ysmar::platform

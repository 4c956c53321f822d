#pragma once

#include <functional>

namespace ysmar::platform {

// One playing instance of a sound. The backend keeps a channel alive while it plays, so a
// caller may drop its handle (effects are fire and forget) and the sound still ends normally.
//
// Game thread only. The completion handler runs on the game thread (from the frame pump),
// at most once, and never after stop().
class SoundChannel {
public:
    virtual ~SoundChannel() = default;

    // Stops playback at once; the completion handler is then never run. Stopping a channel
    // that has already ended, or stopping twice, does nothing.
    void stop();
    // 0 (silent) to 1 (full); values outside are clamped. May be called at any time, also
    // after the end (then it only changes what volume() reports).
    void setVolume(double volume);
    double volume() const { return volume_; }
    // True until the channel completes or is stopped.
    bool playing() const { return state_ == State::Playing; }
    bool stopped() const { return state_ == State::Stopped; }

    // Replaces the handler run when the sound has played its last loop.
    void onComplete(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    explicit SoundChannel(double volume);

    // Backends: apply a state change to the device. Called only while the channel plays.
    virtual void doStop() = 0;
    virtual void doSetVolume(double volume) = 0;

    // Backends call this on the game thread when the last loop has ended; it runs the
    // handler unless the channel was stopped or has completed already.
    void complete();

private:
    enum class State { Playing, Completed, Stopped };

    double volume_;
    State state_ = State::Playing;
    std::function<void()> handler_;
};

}  // namespace ysmar::platform

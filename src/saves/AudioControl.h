#pragma once

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <array>
#include <functional>
#include <memory>

namespace ysmar::ui {

// A volume control of five rising bars: a press or a drag across it lights the bars up to the
// pointer and reports the new volume (0, 0.2 ... 1) at once; the release plays "click".
//
// Build controls with create(...): the listeners need the shared pointer.
class AudioControl : public platform::Sprite {
public:
    using Update = std::function<void(double)>;

    static std::shared_ptr<AudioControl> create(double volume, Update update);
    AudioControl(double volume, Update update);
    ~AudioControl() override;

    std::array<std::shared_ptr<platform::Sprite>, 5> bars;
    // The number of lit bars, 0 to 5.
    int vol = 0;
    Update updateVol;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void mouse_down(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void mouse_move(platform::MouseEvent& e);

    // The number of lit bars for a press at local x.
    static int barsAt(double localX);

private:
    void setUp();
    void stopListening();

    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar::ui

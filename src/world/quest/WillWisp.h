#pragma once

#include <vector>

#include "platform/ByteArray.h"
#include "shell/FrameSprite.h"

namespace ysmar::world::quest {

// The guide light of the lost woods: it drifts ahead of the party from waypoint to waypoint
// towards the statue at four pixels a frame and waits at each until the party's leader is
// closer than 112 pixels; it stays at the last. It moves only while the woods are the view
// and no window is open, and bobs all the time.
//
// waypoints is a flat list of cell pairs; the last pair is the current target and the first
// the final stop in front of the statue.
class WillWisp : public FrameSprite {
public:
    static constexpr int NEAR = 12544;  // 112 pixels, squared

    int ct = 0;
    int curx;
    int cury;
    int endX = 0;
    int endY = 0;
    int stX = 0;
    int stY = 0;
    int interp = 0;
    int total = 0;
    std::vector<int> waypoints;

    WillWisp(int x, int y, std::vector<int> points);

    // Starts a leg from the current position to cell (cx, cy).
    virtual void setEnd(int cx, int cy);
    // Position, the count of waypoint entries as one byte, then each entry as one byte.
    virtual void write(platform::ByteArray& out) const;
    // A light read from a record. Only an even count of two or more entries is accepted
    // (AreaRecordError otherwise); the position is kept inside a map of the given size in
    // pixels.
    static std::shared_ptr<WillWisp> read(platform::ByteArray& in, int widthPixels, int heightPixels);

    static double square(double v) { return v * v; }

protected:
    void enter_frame(platform::Event& e) override;
    void place();
};

}  // namespace ysmar::world::quest

#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ysmar::art {

// Whether pixel (x, y) of a rendered glyph is ink, in a one-bit or an 8-bit grey bitmap.
inline bool inked(const FT_Bitmap& bm, unsigned x, unsigned y) {
    const unsigned char* row = bm.buffer + y * bm.pitch;
    return bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] > 127;
}

}  // namespace ysmar::art

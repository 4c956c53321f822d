#pragma once

#include <string>

#include "Art.h"

// Pictures the tool draws itself, and the helpers that fit outside art into cells.
namespace ysmar::art::drawn {

// Crops a picture to its visible pixels and scales it to fit a size-by-size square,
// centred; pixel art is enlarged with whole-pixel steps, shrunk by area averaging.
Image fit(const Image& art, int size);

// A drawn picture by name ("chest", "sign", "wall", "fist"...); empty when unknown.
Image named(const std::string& name, int size = 32);

// The 16-pixel icons of core cells 0-6, in id order from 8 (28 of them).
Image icon(Context& ctx, int id);
// The 12 menu pictures of ids 36-47.
Image misc(Context& ctx, int index);
// The 17 object pictures after the books.
Image extraObject(Context& ctx, int index);
// Skill background n (0-15); n = 0 also carries the window frame.
Image skillBackground(int n);

}  // namespace ysmar::art::drawn

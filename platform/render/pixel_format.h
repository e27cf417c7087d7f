#pragma once

#include <SDL_pixels.h>

namespace eng {

// The format of offscreen canvases and sprite textures: SDL's software blits have their fast,
// one-to-one paths for it.
inline constexpr Uint32 canvas_pixel_format = SDL_PIXELFORMAT_ARGB8888;

} // namespace eng

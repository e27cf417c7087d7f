#include "platform/render/offscreen_canvas.h"

#include "platform/render/painter.h"
#include "platform/render/pixel_format.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

OffscreenCanvas::OffscreenCanvas(std::filesystem::path font_file, Log& log)
    : font_file_(std::move(font_file)), log_(log) {}

OffscreenCanvas::~OffscreenCanvas() {
    release();
}

void OffscreenCanvas::release() {
    painter_.reset(); // its textures belong to the renderer, so it goes first
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    size_ = {0, 0};
}

bool OffscreenCanvas::make(const Screen& screen, std::string& error) {
    release();
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, canvas_pixel_format);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot make an offscreen canvas: ") + SDL_GetError();
        release();
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_, font_file_, log_);
    size_ = screen;
    return true;
}

bool OffscreenCanvas::draw(const Screen& screen, const PaintFn& paint, std::string& error) {
    if ((size_.width != screen.width || size_.height != screen.height || !renderer_) &&
        !make(screen, error))
        return false;
    paint(*painter_, Letterbox::fit(screen, float(screen.width), float(screen.height)));
    painter_->end_frame();
    // Commands are batched; the surface holds the picture only once they have run.
    SDL_RenderFlush(renderer_);
    return true;
}

bool OffscreenCanvas::save_png(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "nothing has been drawn";
        return false;
    }
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace eng

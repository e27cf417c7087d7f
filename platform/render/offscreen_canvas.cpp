#include "platform/render/offscreen_canvas.h"

#include "platform/render/painter.h"
#include "platform/render/pixel_format.h"
#include "platform/store/atomic_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

namespace {

// An SDL stream that appends whatever is written to it to a string.
Sint64 string_size(SDL_RWops*) {
    return -1;
}
Sint64 string_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    // Only "where am I" can be answered: the stream only grows.
    if (offset == 0 && whence == RW_SEEK_CUR) return static_cast<Sint64>(out->size());
    return SDL_SetError("the stream cannot seek");
}
size_t string_read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t string_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}
int string_close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encode_png(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = string_size;
    rw->seek = string_seek;
    rw->read = string_read;
    rw->write = string_write;
    rw->close = string_close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

} // namespace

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
    std::string png;
    if (!encode_png(surface_, png)) {
        error = "cannot encode " + file.string() + ": " + IMG_GetError();
        return false;
    }
    // Written whole or not at all: a full disk leaves no torn picture behind.
    if (auto failure = write_file_atomically(file, png)) {
        error = *failure;
        return false;
    }
    return true;
}

} // namespace eng

// The browser bench's floor: what any SDL page built and served as the game is costs to load and
// show its first frame. It opens the window as the game does, draws one colour each frame and
// tells the page when the first is drawn, as the game's loop does.
#include <SDL.h>
#include <emscripten.h>

namespace {

struct Floor {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool drawn = false;
};

void frame(void* arg) {
    auto* floor = static_cast<Floor*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(floor->renderer, 244, 248, 251, 255);
    SDL_RenderClear(floor->renderer);
    SDL_RenderPresent(floor->renderer);
    if (!floor->drawn) {
        floor->drawn = true;
        EM_ASM({ Module.driftwellFirstFrame(); });
    }
}

} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    static Floor floor;
    floor.window = SDL_CreateWindow("Driftwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (floor.window)
        floor.renderer = SDL_CreateRenderer(floor.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!floor.renderer) return 1;
    emscripten_set_main_loop_arg(frame, &floor, 0, 1);
    return 0;
}

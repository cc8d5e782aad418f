// The floor for the window benchmark: the game's present and nothing else. At a steady rate
// it scales a 320x200 picture that changes every frame into a WIDTHxHEIGHT texture sharp
// bilinear, with the game's own scaler, uploads the whole texture, clears, copies it one to
// one and presents, as the window does for a picture that changed from top to bottom; there
// is no game, no sound and no frame log. Built by CMake (walkerhunt_bench_window_floor) and run
// by scripts/bench-window:  WIDTH HEIGHT RATE SECONDS
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frontends/window/picture_scaler.hpp"
#include "machine/framebuffer.hpp"

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void sleepUntil(double deadline) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(deadline);
  t.tv_nsec = static_cast<long>((deadline - static_cast<double>(t.tv_sec)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bench-window-floor WIDTH HEIGHT RATE SECONDS\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const double period = 1.0 / std::atof(argv[3]);
  const double seconds = std::atof(argv[4]);
  if (width < 1 || height < 1 || period <= 0.0) {
    std::fprintf(stderr, "bench-window-floor: bad size or rate\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench-window-floor: %s\n", SDL_GetError());
    return 1;
  }
  // As the window makes them: no vsync, the software renderer only when no other comes.
  SDL_Window* window = SDL_CreateWindow("walkerhunt-floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, width, height)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bench-window-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer %s\n", info.name);
  std::fflush(stdout);

  wh::sdl::PictureScaler scaler;
  scaler.resize(width, height);
  wh::Framebuffer picture{};
  const SDL_Rect target{0, 0, width, height};
  const double start = now();
  for (long frame = 0;; ++frame) {
    const double deadline = start + static_cast<double>(frame + 1) * period;
    if (deadline > start + seconds) break;
    // A picture that changes in every row, every frame, in the game's colours.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
      picture.pixels[i] = ((i + static_cast<std::size_t>(frame)) % 97 == 0) ? 2 : 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      scaler.draw(picture, static_cast<std::uint32_t*>(pixels), pitch);
      SDL_UnlockTexture(texture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    sleepUntil(deadline);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

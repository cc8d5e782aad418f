/*
 * Shows the framebuffer in a resizable window through one cached streaming texture. show() fits
 * the picture to the output, prepareTexture() rebuilds the texture when its size changes, and the
 * scaler refills it only when the picture differs from the copy in inTexture_. textureFresh_ says
 * whether that copy matches the current texture, so code that replaces or drops the texture must
 * clear it.
 */
#include "platform/sdl/sdl_window.hpp"

#include <algorithm>
#include <string>

#include "platform/program_end.hpp"

namespace wh::sdl {
namespace {

[[noreturn]] void noWindow(const char* what) {
  throw Fault{5, std::string("setGraphicsMode: cannot open a window (") + what + ": " +
                     SDL_GetError() + ")"};
}

}  // namespace

SdlWindow::SdlWindow(const FrontEndOptions& options) : squarePixels_(options.squarePixels) {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const PixelSize size =
      startingWindowSize(options.scale, options.squarePixels, PixelSize{usable.w, usable.h});
  window_ = SDL_CreateWindow("walkerhunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) noWindow("window");
  const PixelSize least = minimumWindowSize(options.squarePixels);
  SDL_SetWindowMinimumSize(window_, least.w, least.h);

  // No vsync: presenting must never hold up the game's pace.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    // A constructor that throws never reaches its destructor, so the window is freed here.
    SDL_DestroyWindow(window_);
    noWindow("renderer");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // A reported limit of 0 means none is known; 16384 is used instead.
  maxTexture_ = {info.max_texture_width > 0 ? info.max_texture_width : 1 << 14,
                 info.max_texture_height > 0 ? info.max_texture_height : 1 << 14};

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

SdlWindow::~SdlWindow() {
  // The texture depends on the renderer and the renderer on the window, hence this order.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// On failure texture_ is null, so the next call tries again.
bool SdlWindow::prepareTexture(PixelSize size) {
  if (texture_ && size == textureSize_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               size.w, size.h);
  textureFresh_ = false;
  if (!texture_) return false;
  textureSize_ = size;
  // Drawn one to one when the texture has the size of its place; smoothed only when the
  // renderer's limit made it smaller.
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  scaler_.resize(size.w, size.h);
  return true;
}

void SdlWindow::show(const Framebuffer& picture) {
  int outputW = 0;
  int outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  const PixelRect place = fitPicture(PixelSize{outputW, outputH}, squarePixels_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Presenting leaves the back buffer undefined, so each frame is drawn whole even when the
  // picture is unchanged.
  SDL_RenderClear(renderer_);
  // With a limit of 2048, a place 3000 wide gets a texture 2048 wide, which the copy below
  // stretches to 3000.
  if (place.w > 0 && place.h > 0 &&
      prepareTexture({std::min(place.w, maxTexture_.w), std::min(place.h, maxTexture_.h)})) {
    if (!textureFresh_ || !(picture == inTexture_)) {
      void* pixels = nullptr;
      int pitch = 0;
      // If the lock fails, neither the flag nor the saved picture changes, so the next show() of
      // this picture tries again.
      if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        scaler_.draw(picture, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture_);
        inTexture_ = picture;
        textureFresh_ = true;
      }
    }
    const SDL_Rect target{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::toggleFullscreen() {
  const bool wanted = !fullscreen_;
  // The flag and cursor change only once SDL has accepted the switch.
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = wanted;
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
}

void SdlWindow::forgetTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureFresh_ = false;
}

double SdlWindow::refreshPeriod() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A rate outside 24..1000, including SDL's 0 for unknown, falls back to 1/60 s.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
      mode.refresh_rate <= 1000) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60.0;
}

}  // namespace wh::sdl

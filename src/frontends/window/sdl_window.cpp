#include "frontends/window/sdl_window.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "machine/glyphs.hpp"
#include "machine/program_end.hpp"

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
  title_ = "walkerhunt";
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) noWindow("window");
  const PixelSize least = minimumWindowSize(options.squarePixels);
  SDL_SetWindowMinimumSize(window_, least.w, least.h);

  // No vsync: presenting must never hold up the game's pace.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    noWindow("renderer");
  }
  // Only now: a renderer may have put a new X window in the old one's place.
  destroyWatch_ = std::make_unique<ForeignDestroyWatch>(window_);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  maxTexture_ = {info.max_texture_width > 0 ? info.max_texture_width : 1 << 14,
                 info.max_texture_height > 0 ? info.max_texture_height : 1 << 14};

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  // The window keeps its size for F11's return.
  if (options.fullscreen) toggleFullscreen();
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (destroyWatch_) destroyWatch_->beforeDestroy();
  if (window_) SDL_DestroyWindow(window_);
  // The errors of a window destroyed from outside come to our handler, not Xlib's.
  if (destroyWatch_) destroyWatch_->settle();
}

bool SdlWindow::prepareTexture(PixelSize size) {
  if (texture_ && size == textureSize_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               size.w, size.h);
  textureFresh_ = false;
  if (!texture_) return false;
  textureSize_ = size;
  scaler_.resize(size.w, size.h);
  return true;
}

namespace {

// The source rows in which two pictures differ; none when they are the same.
PictureScaler::RowSpan changedRows(const Framebuffer& before, const Framebuffer& after) {
  PictureScaler::RowSpan span{kScreenHeight, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto offset = static_cast<std::size_t>(y) * kScreenWidth;
    if (std::memcmp(&before.pixels[offset], &after.pixels[offset], kScreenWidth) == 0) continue;
    span.first = std::min(span.first, y);
    span.last = y;
  }
  return span;
}

}  // namespace

std::size_t SdlWindow::upload(const Framebuffer& picture) {
  // Only the band of rows that changed goes to the texture: from frame to frame the ridge,
  // the status and the horizon stay put, and most of the screen is black on black.
  const PictureScaler::RowSpan source =
      textureFresh_ ? changedRows(inTexture_, picture) : PictureScaler::RowSpan{0, kScreenHeight - 1};
  if (source.last < source.first) return 0;
  const PictureScaler::RowSpan band = scaler_.outputRowsOf(source.first, source.last);
  if (band.last < band.first) return 0;
  const SDL_Rect rows{0, band.first, textureSize_.w, band.last - band.first + 1};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return 0;
  scaler_.drawRows(picture, band.first, band.last, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(texture_);
  inTexture_ = picture;
  textureFresh_ = true;
  return static_cast<std::size_t>(rows.w) * static_cast<std::size_t>(rows.h) * 4;
}

PixelSize SdlWindow::outputSize() const {
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
  return size;
}

std::optional<NotePlace> SdlWindow::notePlace(std::size_t characters) const {
  const PixelSize output = outputSize();
  return placeNoteInBars(output, fitPicture(output, squarePixels_), static_cast<int>(characters));
}

// The note in white, in the text grid's glyphs, each glyph pixel a square of `scale`.
void SdlWindow::drawNote(const std::string& note, NotePlace place) {
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  for (std::size_t i = 0; i < note.size(); ++i) {
    const Glyph& glyph = glyphFor(note[i]);
    const int left = place.x + static_cast<int>(i) * kCellSize * place.scale;
    for (int row = 0; row < kCellSize; ++row) {
      for (int column = 0; column < kCellSize; ++column) {
        if (!(glyph[static_cast<std::size_t>(row)] & (0x80u >> column))) continue;
        const SDL_Rect dot{left + column * place.scale, place.y + row * place.scale, place.scale, place.scale};
        SDL_RenderFillRect(renderer_, &dot);
      }
    }
  }
}

std::size_t SdlWindow::show(const Framebuffer& picture, const std::string& note) {
  std::size_t uploaded = 0;
  const PixelRect place = fitPicture(outputSize(), squarePixels_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (place.w > 0 && place.h > 0 &&
      prepareTexture({std::min(place.w, maxTexture_.w), std::min(place.h, maxTexture_.h)})) {
    uploaded = upload(picture);
    // One to one when the texture has the size of its place, as it has unless the renderer's
    // limit made it smaller; then smoothed. (Linear filtering costs a software renderer
    // four times the work even where it changes nothing.)
    const bool exact = textureSize_ == PixelSize{place.w, place.h};
    SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect target{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  if (!note.empty())
    if (const auto where = notePlace(note.size())) drawNote(note, *where);
  SDL_RenderPresent(renderer_);
  return uploaded;
}

void SdlWindow::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlWindow::toggleFullscreen() {
  const bool wanted = !fullscreen_;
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
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
      mode.refresh_rate <= 1000) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60.0;
}

}  // namespace wh::sdl

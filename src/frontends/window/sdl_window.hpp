#pragma once
// The desktop window and what it shows: the picture scaled into a true-colour streaming
// texture the size of its place in the window, letterboxed in black.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "frontends/shared/frontend_options.hpp"
#include "machine/framebuffer.hpp"
#include "frontends/window/picture_layout.hpp"
#include "frontends/window/picture_scaler.hpp"
#include "frontends/window/x11_errors.hpp"

namespace wh::sdl {

class SdlWindow {
 public:
  // Needs SDL's video initialised; throws Fault{5, ...} when no window can be had.
  explicit SdlWindow(const FrontEndOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws the picture and hands it to the display at once (never waiting for a refresh).
  // Returns the bytes that went into the texture: only rows that changed are drawn anew.
  // `note`, when not empty, goes in the black bars beside the picture (notePlace).
  std::size_t show(const Framebuffer& picture, const std::string& note);
  // Where a note of so many characters would go in the bars now; nothing without room.
  std::optional<NotePlace> notePlace(std::size_t characters) const;
  // The title bar's text, changed only when it differs.
  void setTitle(const std::string& title);
  // Borderless fullscreen on the window's display, or back.
  void toggleFullscreen();
  // After an expose, a resize or a lost renderer: build the texture anew on the next show.
  void forgetTexture();
  // The display's refresh period in seconds, read again on each call.
  double refreshPeriod() const;
  // True once another program has destroyed the window (under X11): the game ends as when
  // the window is closed.
  bool destroyedFromOutside() const { return destroyWatch_ && destroyWatch_->windowGone(); }
  // True once the connection to the display is lost (the X server has gone).
  bool displayLost() const { return destroyWatch_ && destroyWatch_->displayLost(); }

 private:
  bool prepareTexture(PixelSize size);
  std::size_t upload(const Framebuffer& picture);
  void drawNote(const std::string& note, NotePlace place);
  PixelSize outputSize() const;

  bool squarePixels_;
  bool fullscreen_ = false;
  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  PixelSize textureSize_{};
  PixelSize maxTexture_{};
  PictureScaler scaler_;
  Framebuffer inTexture_{};   // what the texture holds now
  bool textureFresh_ = false;
  std::unique_ptr<ForeignDestroyWatch> destroyWatch_;
};

}  // namespace wh::sdl

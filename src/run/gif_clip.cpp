#include "run/gif_clip.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace wh {
namespace {

// The colour map has 32 entries, the 16 colours and then the transparent one, since a GIF's
// map holds a power of two.
constexpr int kTransparent = 16;
constexpr int kMapSize = 32;

[[noreturn]] void failed(int error) {
  const char* why = GifErrorString(error);
  throw std::runtime_error(std::string("cannot encode the clip: ") + (why != nullptr ? why : "giflib failed"));
}

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                   static_cast<std::size_t>(length));
  return length;
}

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle that holds every pixel in which the two pictures differ; none when
// they are the same.
Rectangle changed(const Framebuffer& before, const Framebuffer& after) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct GifClip::Encoder {
  std::string bytes;
  GifFileType* gif = nullptr;

  Encoder() {
    int error = 0;
    gif = EGifOpen(&bytes, appendBytes, &error);
    if (gif == nullptr) failed(error);
    EGifSetGifVersion(gif, true);
    std::array<GifColorType, kMapSize> colours{};
    for (std::size_t i = 0; i < kPalette.size(); ++i)
      colours[i] = {static_cast<GifByteType>(kPalette[i] >> 16), static_cast<GifByteType>(kPalette[i] >> 8),
                    static_cast<GifByteType>(kPalette[i])};
    ColorMapObject* map = GifMakeMapObject(kMapSize, colours.data());
    if (map == nullptr) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    const int put = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    GifFreeMapObject(map);
    if (put == GIF_ERROR) fail(gif->Error);
    // The application extension that makes browsers and players loop the clip for ever.
    static constexpr GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
      fail(gif->Error);
  }
  ~Encoder() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  [[noreturn]] void fail(int error) {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
    gif = nullptr;
    failed(error);
  }
  // Writes the trailer and frees giflib's state.
  void close() {
    int error = 0;
    GifFileType* open = gif;
    gif = nullptr;
    if (EGifCloseFile(open, &error) == GIF_ERROR) failed(error);
  }
};

GifClip::GifClip() = default;
GifClip::~GifClip() = default;
GifClip::GifClip(GifClip&&) noexcept = default;
GifClip& GifClip::operator=(GifClip&&) noexcept = default;

int GifClip::delayUntil(double seconds) {
  // Delays are whole hundredths of a second: each picture ends at its time rounded, so that
  // the delays add up to the clip's game time.
  const double since = std::max(0.0, seconds - start_) * 100.0;
  const std::int64_t end = std::isfinite(since) ? std::llround(std::min(since, 1e15)) : shownCentiseconds_;
  const std::int64_t delay = std::clamp<std::int64_t>(end - shownCentiseconds_, 0, 65535);
  shownCentiseconds_ += delay;
  return static_cast<int>(delay);
}

void GifClip::add(const Framebuffer& picture, double seconds) {
  if (!encoder_) {
    encoder_ = std::make_unique<Encoder>();
    start_ = seconds;
  } else {
    emit(*waiting_, delayUntil(seconds));
  }
  if (!waiting_) waiting_ = std::make_unique<Framebuffer>();
  *waiting_ = picture;
  ++added_;
}

std::string GifClip::finish(double seconds) {
  if (!encoder_) throw std::runtime_error("the clip has no picture");
  emit(*waiting_, delayUntil(seconds));
  encoder_->close();
  std::string bytes = std::move(encoder_->bytes);
  encoder_.reset();
  return bytes;
}

void GifClip::emit(const Framebuffer& picture, int centiseconds) {
  GifFileType* gif = encoder_->gif;
  const bool first = !canvas_;
  Rectangle area{0, 0, kScreenWidth, kScreenHeight};
  if (!first) {
    area = changed(*canvas_, picture);
    // A picture like the last still takes its time, as one transparent pixel.
    if (area.width == 0) area = {0, 0, 1, 1};
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = centiseconds;
  control.TransparentColor = first ? NO_TRANSPARENT_COLOR : kTransparent;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
      EGifPutImageDesc(gif, area.left * kScale, area.top * kScale, area.width * kScale,
                       area.height * kScale, false, nullptr) == GIF_ERROR)
    encoder_->fail(gif->Error);
  std::vector<GifPixelType> line(static_cast<std::size_t>(area.width * kScale));
  for (int y = area.top; y < area.top + area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int column = area.left + x;
      const std::uint8_t colour = picture.at(column, y);
      const bool same = !first && canvas_->at(column, y) == colour;
      const auto value = static_cast<GifPixelType>(same ? kTransparent : colour);
      for (int k = 0; k < kScale; ++k) line[static_cast<std::size_t>(x * kScale + k)] = value;
    }
    for (int k = 0; k < kScale; ++k)
      if (EGifPutLine(gif, line.data(), static_cast<int>(line.size())) == GIF_ERROR) encoder_->fail(gif->Error);
  }
  if (first) canvas_ = std::make_unique<Framebuffer>();
  *canvas_ = picture;
}

}  // namespace wh

// Clips written by Debian's giflib, the native build's writer.
#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>

#include "run/gif_writer.hpp"

namespace wh {
namespace {

[[noreturn]] void failed(int error) {
  const char* why = GifErrorString(error);
  // A code giflib does not know yields null, which must not reach the string concatenation.
  throw std::runtime_error(std::string("cannot encode the clip: ") + (why != nullptr ? why : "giflib failed"));
}

// giflib hands over each piece of its output here; UserData is the string given to EGifOpen.
// Returning fewer bytes than `length` would count as a write error.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                   static_cast<std::size_t>(length));
  return length;
}

// Calls must run begin, picture for each frame, then end. giflib keeps the address of bytes_, so
// the object must stay where it was built; hence no copying.
class GiflibWriter final : public GifWriter {
 public:
  GiflibWriter() {
    int error = 0;
    gif_ = EGifOpen(&bytes_, appendBytes, &error);
    if (gif_ == nullptr) failed(error);
    // Selects GIF89a, which the loop and transparency extensions need; set before the screen
    // descriptor, which writes the header.
    EGifSetGifVersion(gif_, true);
  }
  ~GiflibWriter() override {
    // Reached with an open handle only when the clip was never ended; bytes_ is still alive to
    // take the trailer.
    if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  }
  GiflibWriter(const GiflibWriter&) = delete;
  GiflibWriter& operator=(const GiflibWriter&) = delete;

  void begin(int width, int height, const ColourMap& colours) override {
    std::array<GifColorType, kColours> map{};
    // Each cast keeps the low eight bits: 0x123456 gives 0x12, 0x34, 0x56.
    for (std::size_t i = 0; i < colours.size(); ++i)
      map[i] = {static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                static_cast<GifByteType>(colours[i])};
    ColorMapObject* object = GifMakeMapObject(kColours, map.data());
    if (object == nullptr) failed(E_GIF_ERR_NOT_ENOUGH_MEM);
    const int put = EGifPutScreenDesc(gif_, width, height, 8, 0, object);
    // giflib has its own copy by now; freeing before the check avoids a leak when failed() throws.
    GifFreeMapObject(object);
    if (put == GIF_ERROR) failed(gif_->Error);
    // Sub-block 1, then a 16-bit repeat count, low byte first: 0 loops for ever.
    static constexpr GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
      failed(gif_->Error);
  }

  void picture(int delay, int transparent, GifArea area, const std::vector<std::uint8_t>& pixels) override {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, nullptr) == GIF_ERROR)
      failed(gif_->Error);
    // EGifPutLine takes a mutable row and may mask it in place, so each row is copied out of the
    // const pixels.
    std::vector<GifPixelType> line(static_cast<std::size_t>(area.width));
    for (int y = 0; y < area.height; ++y) {
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.width, area.width, line.begin());
      if (EGifPutLine(gif_, line.data(), area.width) == GIF_ERROR) failed(gif_->Error);
    }
  }

  std::string end() override {
    int error = 0;
    GifFileType* open = gif_;
    // Cleared before closing, so that the destructor does not close the handle again if failed()
    // throws.
    gif_ = nullptr;
    if (EGifCloseFile(open, &error) == GIF_ERROR) failed(error);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  GifFileType* gif_ = nullptr;
};

}  // namespace

std::unique_ptr<GifWriter> makeGifWriter() { return std::make_unique<GiflibWriter>(); }

}  // namespace wh

// A GIF89a writer of our own, for the page: the header, the colour map, the loop, and each
// picture's graphic control and LZW-compressed pixels in blocks of 255 bytes. The codes grow
// from 6 to 12 bits as the table fills, as giflib's own encoder grows them, and a full table
// starts afresh with a clear code.
#include <stdexcept>

#include "run/gif_writer.hpp"

namespace wh {
namespace {

constexpr int kMinimumCodeSize = 5;  // for 32 colours
constexpr int kLargestCode = 4095;

class OwnGifWriter final : public GifWriter {
 public:
  void begin(int width, int height, const ColourMap& colours) override {
    bytes_ = "GIF89a";
    word(width);
    word(height);
    // A global colour map of 2^(4+1) = 32 entries, 8 bits a primary.
    bytes_.push_back(static_cast<char>(0x80 | 0x70 | (kMinimumCodeSize - 1)));
    bytes_.push_back(0);  // background
    bytes_.push_back(0);  // no aspect ratio
    for (const std::uint32_t colour : colours) {
      bytes_.push_back(static_cast<char>(colour >> 16));
      bytes_.push_back(static_cast<char>(colour >> 8));
      bytes_.push_back(static_cast<char>(colour));
    }
    bytes_ += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    word(0);  // loop for ever
    bytes_.push_back(0);
  }

  void picture(int delay, int transparent, GifArea area, const std::vector<std::uint8_t>& pixels) override {
    if (pixels.size() != static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) || pixels.empty())
      throw std::runtime_error("cannot encode the clip: a picture of no pixels");
    // The graphic control: left in place (disposal 1), the delay, the transparent colour.
    bytes_ += "\x21\xF9\x04";
    bytes_.push_back(static_cast<char>(1 << 2 | (transparent >= 0 ? 1 : 0)));
    word(delay);
    bytes_.push_back(static_cast<char>(transparent >= 0 ? transparent : 0xFF));  // as giflib writes none
    bytes_.push_back(0);
    bytes_.push_back(',');
    word(area.left);
    word(area.top);
    word(area.width);
    word(area.height);
    bytes_.push_back(0);  // no colour map of its own, not interlaced
    compress(pixels);
  }

  std::string end() override {
    bytes_.push_back(';');
    return std::move(bytes_);
  }

 private:
  void word(int value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>((value >> 8) & 0xFF));
  }

  // The pixels as LZW codes, packed from the low bit up into blocks of at most 255 bytes.
  void compress(const std::vector<std::uint8_t>& pixels) {
    constexpr int clear = 1 << kMinimumCodeSize;
    constexpr int endOfData = clear + 1;
    bytes_.push_back(static_cast<char>(kMinimumCodeSize));
    // The string table as a tree: next_[code * 32 + symbol] is the code of that string and
    // symbol, 0 when it is not in the table yet.
    next_.assign((kLargestCode + 1) * kColours, 0);
    int bits = kMinimumCodeSize + 1;
    int free = endOfData + 1;
    output(clear, bits);
    int prefix = pixels[0] & (kColours - 1);
    for (std::size_t i = 1; i < pixels.size(); ++i) {
      const int symbol = pixels[i] & (kColours - 1);
      int& known = next_[static_cast<std::size_t>(prefix * kColours + symbol)];
      if (known != 0) {
        prefix = known;
        continue;
      }
      output(prefix, bits);
      if (free >= 1 << bits && bits < 12) ++bits;
      if (free < kLargestCode) {
        known = free++;
      } else {
        output(clear, bits);
        next_.assign(next_.size(), 0);
        bits = kMinimumCodeSize + 1;
        free = endOfData + 1;
      }
      prefix = symbol;
    }
    output(prefix, bits);
    // The end code grows the codes as any code does: when the last one filled their width,
    // the end goes one bit wider.
    if (free >= 1 << bits && bits < 12) ++bits;
    output(endOfData, bits);
    if (held_ > 0) block_.push_back(static_cast<char>(accumulator_ & 0xFF));
    accumulator_ = 0;
    held_ = 0;
    flushBlock();
    bytes_.push_back(0);  // the end of the picture's blocks
  }

  void output(int code, int bits) {
    accumulator_ |= static_cast<std::uint32_t>(code) << held_;
    held_ += bits;
    while (held_ >= 8) {
      block_.push_back(static_cast<char>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      held_ -= 8;
      if (block_.size() == 255) flushBlock();
    }
  }

  void flushBlock() {
    if (block_.empty()) return;
    bytes_.push_back(static_cast<char>(block_.size()));
    bytes_ += block_;
    block_.clear();
  }

  std::string bytes_;
  std::vector<int> next_;
  std::string block_;
  std::uint32_t accumulator_ = 0;
  int held_ = 0;
};

}  // namespace

std::unique_ptr<GifWriter> makeOwnGifWriter() { return std::make_unique<OwnGifWriter>(); }

}  // namespace wh

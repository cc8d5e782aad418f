/*
 * Sends the picture as a kitty graphics image. Pixels are widened to 24-bit RGB at the placement's
 * scale, packed with zlib, turned into base64 and cut into escape sequences appended to the
 * output. Each call sends the whole picture and keeps nothing for the next.
 */
#include "frontends/terminal/kitty_encoder.hpp"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace wh::terminal {

namespace {

// Payload per escape sequence: the protocol takes at most 4096 base64 bytes a chunk.
constexpr std::size_t kChunk = 4096;

}  // namespace

void appendBase64(const unsigned char* data, std::size_t size, std::string& out) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.reserve(out.size() + (size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Three bytes make 24 bits, read as four 6-bit digits: 77, 97, 110 become "TWFu".
    const unsigned v = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < size) {
    // One byte left over gives two digits and "==" (77 alone is "TQ=="), two give three digits and
    // "=".
    const unsigned v = data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

void appendKittyImage(const Framebuffer& picture, const PixelPlacement& p, std::string& out) {
  const int width = p.width(), height = p.height();
  // One picture row widened to RGB, repeated scaleY times.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < kScreenHeight; ++y) {
    // With scaleY 3, picture row 2 starts at output row 6. The buffer is sized from the placement,
    // so its width and height must cover the screen times the scales.
    unsigned char* row = &rgb[static_cast<std::size_t>(y) * p.scaleY * rowBytes];
    unsigned char* at = row;
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t colour = kPalette[picture.at(x, y) & 0x0F];
      for (int i = 0; i < p.scaleX; ++i) {
        *at++ = static_cast<unsigned char>(colour >> 16);
        *at++ = static_cast<unsigned char>(colour >> 8);
        *at++ = static_cast<unsigned char>(colour);
      }
    }
    for (int i = 1; i < p.scaleY; ++i) std::copy(row, row + rowBytes, row + i * rowBytes);
  }
  // This is the worst case; compress2 then overwrites packedSize with the true length, which is
  // why the payload is built from that and not from packed.size().
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                Z_BEST_SPEED) != Z_OK)
    throw std::runtime_error("the picture could not be compressed");
  std::string payload;
  appendBase64(packed.data(), packedSize, payload);

  // 10000 payload bytes go out as 4096, 4096 and 1808, the first two marked m=1. The chunk size is
  // a multiple of 4, so no base64 group is split; the test for 0 sends one sequence even for an
  // empty payload.
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    out += "\x1b_G";
    if (at == 0) {
      // Only the first chunk describes the image; the later ones carry just the m flag and data.
      out += "a=T,f=24,o=z,q=2,C=1,i=" + std::to_string(kKittyImageId) +
             ",p=1,s=" + std::to_string(width) + ",v=" + std::to_string(height) + ',';
    }
    out += more ? "m=1;" : "m=0;";
    out.append(payload, at, kChunk);
    out += "\x1b\\";
  }
}

}  // namespace wh::terminal

/*
 * Turns a terminal's byte stream back into pixels that a test can compare. decodeSixels cuts the
 * stream into images, and decodeOne walks each body with a pen position, a current colour and 256
 * registers that start at zero for every image. Both the body walk and readNumber advance the same
 * index, so the order of reads and skips is what keeps them in step.
 */
#include "sixel_decoder.hpp"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "machine/framebuffer.hpp"

namespace wh::terminal::testing {

namespace {

// With no digit at i the result is 0 and i stays put; otherwise i ends on the first byte after the
// number, and the caller steps over any separator.
int readNumber(std::string_view s, std::size_t& i) {
  int value = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) value = value * 10 + (s[i++] - '0');
  return value;
}

SixelImage decodeOne(std::string_view params, std::string_view body) {
  SixelImage image;
  // Looks at the third byte, which is the second parameter when the first has one digit: "0;1;0"
  // gives transparent.
  image.transparent = params.size() >= 3 && params[2] == '1';
  std::array<std::uint32_t, 256> registers{};
  int colour = 0, x = 0, y = 0;
  std::size_t i = 0;
  while (i < body.size()) {
    const char c = body[i];
    if (c == '"') {
      ++i;
      readNumber(body, i), ++i;
      readNumber(body, i), ++i;
      image.declaredWidth = readNumber(body, i), ++i;
      image.declaredHeight = readNumber(body, i);
    } else if (c == '#') {
      ++i;
      colour = readNumber(body, i);
      if (i < body.size() && body[i] == ';') {
        ++i;
        if (readNumber(body, i) != 2) throw std::runtime_error("not an RGB register");
        int rgb[3];
        for (int& part : rgb) {
          ++i;
          // Adding 50 rounds to the nearest: 50 percent gives 12800 / 100 = 128, and 100 percent
          // gives 255.
          part = (readNumber(body, i) * 255 + 50) / 100;
        }
        registers[colour] = static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
      }
    } else if (c == '$') {
      // Back to the left edge of the same band, so another colour can be laid over it; '-' also
      // moves down six rows, the height of one sixel.
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, y += 6, ++i;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      if (c == '!') {
        ++i;
        count = readNumber(body, i);
      }
      // For "!5~" the count is 5 and the bits are 63, so five columns of six pixels are set; '?'
      // has no bits and only moves the pen.
      const int bits = body[i++] - '?';
      if (bits < 0 || bits > 63) throw std::runtime_error("not a sixel character");
      for (int n = 0; n < count; ++n, ++x)
        for (int b = 0; b < 6; ++b)
          if (bits & (1 << b)) image.pixels[{x, y + b}] = registers[colour];
    } else {
      throw std::runtime_error(std::string("unexpected byte in a sixel image: ") + c);
    }
  }
  return image;
}

}  // namespace

std::vector<SixelImage> decodeSixels(std::string_view stream) {
  std::vector<SixelImage> images;
  std::size_t at = 0;
  while ((at = stream.find("\x1bP", at)) != std::string_view::npos) {
    const std::size_t q = stream.find('q', at);
    const std::size_t end = stream.find("\x1b\\", at);
    // The check q > end stops an image without its own 'q' from borrowing one from a later image.
    if (q == std::string_view::npos || end == std::string_view::npos || q > end)
      throw std::runtime_error("a DCS that is not a whole sixel image");
    images.push_back(decodeOne(stream.substr(at + 2, q - at - 2), stream.substr(q + 1, end - q - 1)));
    at = end + 2;
  }
  return images;
}

int nearestPaletteIndex(std::uint32_t rgb) {
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < 16; ++i) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long delta = static_cast<long>((rgb >> shift) & 0xFF) -
                         static_cast<long>((kPalette[static_cast<std::size_t>(i)] >> shift) & 0xFF);
      d += delta * delta;
    }
    // Strictly less, so on a tie the lowest index wins.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace wh::terminal::testing

#include "frontends/terminal/pixels/kitty_encoder.hpp"

#include <algorithm>
#include <vector>

#include "system/png.hpp"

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
    const unsigned v = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < size) {
    const unsigned v = data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

namespace {

// Rows [first, end) of the picture as a PNG in its palette, each pixel widened scaleX times
// and each row given scaleY times: PNG's row filters make the repeated rows all but free.
std::string pngOfRows(const Framebuffer& picture, const PixelPlacement& p, int first, int end) {
  std::vector<std::uint8_t> wide(static_cast<std::size_t>(p.width()) * (end - first));
  PngImage image;
  image.width = p.width();
  image.height = (end - first) * p.scaleY;
  image.palette = kPalette.data();
  for (int y = first; y < end; ++y) {
    std::uint8_t* row = &wide[static_cast<std::size_t>(y - first) * p.width()];
    for (int x = 0; x < kScreenWidth; ++x)
      std::fill_n(row + x * p.scaleX, p.scaleX, static_cast<std::uint8_t>(picture.at(x, y) & 0x0F));
    for (int i = 0; i < p.scaleY; ++i) image.rows.push_back(row);
  }
  return encodePng(image);
}

// The command `control` with `png` as its payload, in chunks: the keys go with the first.
void appendCommand(const std::string& control, const std::string& png, std::string& out) {
  std::string payload;
  appendBase64(reinterpret_cast<const unsigned char*>(png.data()), png.size(), payload);
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    out += "\x1b_G";
    if (at == 0) out += control + ',';
    out += more ? "m=1;" : "m=0;";
    out.append(payload, at, kChunk);
    out += "\x1b\\";
  }
}

}  // namespace

void appendKittyImage(const Framebuffer& picture, const PixelPlacement& p, std::string& out) {
  appendCommand("a=T,f=100,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",p=1",
                pngOfRows(picture, p, 0, kScreenHeight), out);
}

namespace {

// The changed rows among [first, end), trimmed of unchanged ones at either end, in as few
// single-chunk edits as halving the run gives.
bool appendEdits(const Framebuffer& picture, const PixelPlacement& p,
                 const std::vector<bool>& changed, int first, int end, std::string& out) {
  while (first < end && !changed[static_cast<std::size_t>(first)]) ++first;
  while (end > first && !changed[static_cast<std::size_t>(end - 1)]) --end;
  if (first == end) return true;
  const std::string png = pngOfRows(picture, p, first, end);
  if (png.size() <= kChunk / 4 * 3) {
    appendCommand("a=f,r=1,f=100,q=2,i=" + std::to_string(kKittyImageId) +
                      ",x=0,y=" + std::to_string(first * p.scaleY),
                  png, out);
    return true;
  }
  if (end - first == 1) return false;
  const int middle = first + (end - first) / 2;
  return appendEdits(picture, p, changed, first, middle, out) &&
         appendEdits(picture, p, changed, middle, end, out);
}

}  // namespace

bool appendKittyEdits(const Framebuffer& picture, const PixelPlacement& p,
                      const std::vector<bool>& changed, std::string& out) {
  std::string edits;
  if (!appendEdits(picture, p, changed, 0, kScreenHeight, edits)) return false;
  out += edits;
  return true;
}

}  // namespace wh::terminal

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

// A rectangle of the picture: rows [top, bottom), columns [left, right).
struct Box {
  int top = 0, bottom = 0, left = 0, right = 0;
  int area() const { return (bottom - top) * (right - left); }
};

// The most PNG bytes one chunk carries.
constexpr std::size_t kMaxEditPng = kChunk / 4 * 3;

// Unchanged picture pixels worth sending to spare an edit its own bytes (a PNG's header and
// palette, the keys: about 200 bytes): a changed row joins the rectangle above it when that
// adds no more of them than a row holds.
constexpr int kJoinSlack = kScreenWidth;

// The box as a PNG in the picture's palette, two pixels a byte, each pixel widened scaleX
// times and each row given scaleY times, which the PNG stores as all but free.
std::string pngOf(const Framebuffer& picture, const PixelPlacement& p, const Box& box) {
  const int width = (box.right - box.left) * p.scaleX;
  const std::size_t rowBytes = static_cast<std::size_t>(width + 1) / 2;
  std::vector<std::uint8_t> wide(rowBytes * static_cast<std::size_t>(box.bottom - box.top));
  PngImage image;
  image.width = width;
  image.height = (box.bottom - box.top) * p.scaleY;
  image.palette = kPalette.data();
  image.bitDepth = 4;
  image.filterRepeats = true;
  image.rows.reserve(static_cast<std::size_t>(image.height));
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint8_t* row = &wide[static_cast<std::size_t>(y - box.top) * rowBytes];
    const std::uint8_t* pixels = &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth + box.left];
    for (int x = 0; x < width; x += 2) {
      const int right = x + 1 < width ? pixels[(x + 1) / p.scaleX] & 0x0F : 0;
      row[x / 2] = static_cast<std::uint8_t>((pixels[x / p.scaleX] & 0x0F) << 4 | right);
    }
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

// The rows among [top, bottom) that changed, from the first column that changed in them to the
// last; empty when none did.
Box changedWithin(const std::vector<ChangedSpan>& changed, int top, int bottom) {
  Box box{bottom, bottom, kScreenWidth, 0};
  for (int y = top; y < bottom; ++y) {
    const ChangedSpan& span = changed[static_cast<std::size_t>(y)];
    if (span.empty()) continue;
    box.top = std::min(box.top, y);
    box.bottom = y + 1;
    box.left = std::min(box.left, span.from);
    box.right = std::max(box.right, span.to);
  }
  return box.top < box.bottom ? box : Box{};
}

// The box in single-chunk edits: whole if its PNG fits, else cut into as many bands as its
// size asks for (with room to spare, so that one cut mostly does), each trimmed to what
// changed in it; a single row is cut across. False when a single pixel does not fit.
bool appendBox(const Framebuffer& picture, const PixelPlacement& p,
               const std::vector<ChangedSpan>& changed, const Box& box, std::string& out) {
  const std::string png = pngOf(picture, p, box);
  if (png.size() <= kMaxEditPng) {
    appendCommand("a=f,r=1,f=100,q=2,i=" + std::to_string(kKittyImageId) + ",x=" +
                      std::to_string(box.left * p.scaleX) + ",y=" + std::to_string(box.top * p.scaleY),
                  png, out);
    return true;
  }
  const bool across = box.bottom - box.top == 1;
  const int length = across ? box.right - box.left : box.bottom - box.top;
  if (length == 1) return false;
  const int parts = std::min(length, static_cast<int>(png.size() * 5 / 4 / kMaxEditPng) + 1);
  for (int i = 0; i < parts; ++i) {
    const int from = length * i / parts, to = length * (i + 1) / parts;
    const Box part = across ? Box{box.top, box.bottom, box.left + from, box.left + to}
                            : changedWithin(changed, box.top + from, box.top + to);
    if (part.area() > 0 && !appendBox(picture, p, changed, part, out)) return false;
  }
  return true;
}

}  // namespace

void appendKittyImage(const Framebuffer& picture, const PixelPlacement& p, std::string& out) {
  appendCommand("a=T,f=100,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",p=1",
                pngOf(picture, p, Box{0, kScreenHeight, 0, kScreenWidth}), out);
}

bool appendKittyEdits(const Framebuffer& picture, const PixelPlacement& p,
                      const std::vector<ChangedSpan>& changed, std::string& out) {
  // Each changed row joins the rectangle above it, or starts one of its own.
  std::vector<Box> boxes;
  for (int y = 0; y < kScreenHeight; ++y) {
    const ChangedSpan& span = changed[static_cast<std::size_t>(y)];
    if (span.empty()) continue;
    if (!boxes.empty()) {
      const Box& last = boxes.back();
      const Box joined{last.top, y + 1, std::min(last.left, span.from), std::max(last.right, span.to)};
      if (joined.area() - last.area() - (span.to - span.from) <= kJoinSlack) {
        boxes.back() = joined;
        continue;
      }
    }
    boxes.push_back(Box{y, y + 1, span.from, span.to});
  }
  std::string edits;
  for (const Box& box : boxes)
    if (!appendBox(picture, p, changed, box, edits)) return false;
  out += edits;
  return true;
}

}  // namespace wh::terminal

// The sixel and kitty images decoded back: every terminal pixel shows its picture pixel's
// colour, and a frame sends only what changed.
#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <string>
#include <vector>

#include "frontends/terminal/pixels/kitty_encoder.hpp"
#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/pixels/sixel_encoder.hpp"
#include "sixel_decoder.hpp"

namespace wh::terminal {
namespace {

using testing::decodeSixels;
using testing::nearestPaletteIndex;

// Every colour, in runs of different lengths, changing from row to row.
Framebuffer patterned() {
  // Runs are 1 + y % 5 pixels long and shift by one colour every three rows. At (10, 7) that is 10
  // / 3 + 7 / 3 = 5. Short and long runs both matter, since sixel data can pack repeats.
  Framebuffer picture;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      picture.set(x, y, static_cast<std::uint8_t>((x / (1 + y % 5) + y / 3) % 16));
  return picture;
}

// `left` and `top` are terminal pixels, `column` and `row` are cells. The two are not checked
// against each other, so a test that uses both has to pass values that agree.
PixelPlacement placement(int scaleX, int scaleY, int left, int top, int column = 0, int row = 0) {
  PixelPlacement p;
  p.column = column;
  p.row = row;
  p.scaleX = scaleX;
  p.scaleY = scaleY;
  p.left = left;
  p.top = top;
  return p;
}

// Checks that `image` draws exactly the picture's pixels in rows [firstRow, endRow) of the
// terminal, each by nearest palette index, and nothing else.
void expectPicture(const testing::SixelImage& image, const Framebuffer& picture,
                   const PixelPlacement& p, int firstRow, int endRow) {
  // Counts the pixels that should be there. Each is found in the loop, so an equal total at the
  // end leaves no room for extra ones.
  std::size_t expected = 0;
  // Cuts the rows asked for to those the picture covers; callers pass 1 << 20 as the end to mean
  // all of them.
  for (int y = std::max(firstRow, p.top); y < std::min(endRow, p.top + p.height()); ++y) {
    for (int x = p.left; x < p.left + p.width(); ++x) {
      ++expected;
      const auto it = image.pixels.find({x, y});
      ASSERT_NE(it, image.pixels.end()) << "(" << x << ", " << y << ") not drawn";
      // Sixel colours are whole percentages and do not come back exactly: 170 is sent as 67, which
      // is about 171. The nearest palette colour is compared instead.
      ASSERT_EQ(nearestPaletteIndex(it->second),
                picture.at((x - p.left) / p.scaleX, (y - p.top) / p.scaleY))
          << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(image.pixels.size(), expected) << "pixels drawn outside the picture's rows";
}

TEST(SixelEncoder, DecodesToThePictureAtEachScale) {
  const Framebuffer picture = patterned();
  // The offsets matter as much as the scales. A top of 20 is not a multiple of the band height of
  // 6, so the picture starts partway down a band whose upper rows must stay undrawn.
  for (const PixelPlacement& p : {placement(1, 1, 0, 0), placement(3, 3, 12, 13),
                                  placement(5, 6, 7, 20), placement(2, 2, 0, 5)}) {
    SCOPED_TRACE(std::to_string(p.scaleX) + "x" + std::to_string(p.scaleY));
    std::string out;
    // One flag for each band of the image; all set asks for the whole picture.
    appendSixel(picture, p, std::vector<bool>(static_cast<std::size_t>(sixelBands(p)), true), out);
    const auto images = decodeSixels(out);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0].transparent);
    // The image starts at the screen's left edge, so the margin is part of its width, left
    // transparent.
    EXPECT_EQ(images[0].declaredWidth, p.left + p.width());
    // The height is rounded up to whole bands and so may go past the picture's last row.
    EXPECT_EQ(images[0].declaredHeight, sixelBands(p) * kSixelBand);
    expectPicture(images[0], picture, p, 0, 1 << 20);
  }
}

TEST(SixelEncoder, RegistersAreTheNearestWholePercentages) {
  Framebuffer picture;
  // Puts all sixteen colours in the first row, so that the one band drawn needs every register.
  for (int x = 0; x < 16; ++x) picture.set(x, 0, static_cast<std::uint8_t>(x));
  std::string out;
  const PixelPlacement p = placement(1, 1, 0, 0);
  std::vector<bool> first(static_cast<std::size_t>(sixelBands(p)), false);
  first[0] = true;
  appendSixel(picture, p, first, out);
  // After the register number, the 2 means RGB. Green is 170 of 255, or 66.7 percent, rounded to
  // 67; brown's 85 is 33.3 percent, rounded to 33.
  EXPECT_NE(out.find("#2;2;0;67;0"), std::string::npos) << out.substr(0, 200);
  EXPECT_NE(out.find("#6;2;67;33;0"), std::string::npos);
  EXPECT_NE(out.find("#15;2;100;100;100"), std::string::npos);
}

TEST(SixelEncoder, NoBandsNoImage) {
  std::string out;
  const PixelPlacement p = placement(2, 2, 0, 0);
  // Not even an empty image may be sent, since that would cost bytes on a frame without changes.
  appendSixel(patterned(), p, std::vector<bool>(static_cast<std::size_t>(sixelBands(p)), false), out);
  EXPECT_EQ(out, "");
}

TEST(PixelPainter, LayeredSixelSendsOnlyThePixelsThatChanged) {
  const PixelPlacement p = placement(3, 3, 12, 13, 2, 1);
  PixelPainter painter(PixelProtocol::SixelLayered);
  // The painter has to know the placement before its first paint.
  painter.place(p);
  Framebuffer picture = patterned();
  std::string first;
  painter.paint(picture, first);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(first.rfind("\x1b[0;40m\x1b[2J", 0), 0u) << "a fresh start clears the screen";
  const auto whole = decodeSixels(first);
  ASSERT_EQ(whole.size(), 1u);
  expectPicture(whole[0], picture, p, 0, 1 << 20);

  std::string same;
  // The painter remembers the last picture it sent and compares with that.
  painter.paint(picture, same);
  EXPECT_EQ(same, "") << "nothing changed, nothing sent";

  // Adding one modulo 16 gives a different colour whatever the pattern had there.
  picture.set(100, 50, static_cast<std::uint8_t>((picture.at(100, 50) + 1) % 16));
  std::string changed;
  painter.paint(picture, changed);
  const auto images = decodeSixels(changed);
  ASSERT_EQ(images.size(), 1u);
  // Pixel (100, 50) is terminal pixels 312..314 x 163..165, in band 27 (162..167): only
  // they are drawn, the rest of the band is there already.
  ASSERT_EQ(images[0].pixels.size(), 9u);
  for (int y = 163; y < 166; ++y)
    for (int x = 312; x < 315; ++x)
      EXPECT_EQ(nearestPaletteIndex(images[0].pixels.at({x, y})), picture.at(100, 50));
  // Bands 0 to 27 make 28. Though a single pixel changed, the image still reaches down from the
  // top of the screen, 168 rows in all.
  EXPECT_EQ(images[0].declaredHeight, 28 * kSixelBand) << "the image ends with the band";
  // A bound on the length, so that passing over the unchanged bands and columns has to stay cheap.
  EXPECT_LT(changed.size(), 100u) << changed;

  // Makes the painter forget what is on the screen, so the same picture is sent whole again.
  painter.invalidate();
  std::string again;
  painter.paint(picture, again);
  const auto redrawn = decodeSixels(again);  // after a resize or resume: the whole picture
  ASSERT_EQ(redrawn.size(), 1u);
  expectPicture(redrawn[0], picture, p, 0, 1 << 20);
}

// mlterm: an image takes the place of its cells, so a change goes as the block of whole cells
// it touches, every pixel drawn, at the cursor put on its first cell.
TEST(PixelPainter, SixelSendsTheCellsThatChangedWhole) {
  // The offsets fit the cells: column 2 * 10 = 20 and row 2 * 19 = 38, so the picture begins
  // exactly at a cell's corner.
  PixelPlacement p = placement(3, 3, 20, 38, 2, 2);  // 10x19 cells
  p.cellWidth = 10;
  p.cellHeight = 19;
  p.rows = 32;
  PixelPainter painter(PixelProtocol::Sixel);
  EXPECT_EQ(painter.enterModes(), "\x1b[?80s\x1b[?80l") << "sixel scrolling on: at the cursor";
  painter.place(p);
  Framebuffer picture = patterned();
  std::string first;
  painter.paint(picture, first);
  // The cursor position counts from 1, so column 2 and row 2 become 3;3.
  EXPECT_NE(first.find("\x1b[3;3H\x1bP"), std::string::npos) << "at the picture's first cell";
  const auto whole = decodeSixels(first);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].declaredHeight, 32 * 19);
  // Compared with no offset, because this image is placed by the cursor and its own pixels start
  // at (0, 0).
  expectPicture(whole[0], picture, placement(3, 3, 0, 0), 0, 1 << 20);

  // Picture pixel (100, 40) is terminal pixels 300..302 x 120..122 of the picture: the cell in
  // row 6, column 30; (3, 70) is 9..11 x 210..212: cells 0 and 1 of row 11. Each block alone,
  // whole, its pixels beyond the picture's right edge left out.
  picture.set(100, 40, static_cast<std::uint8_t>((picture.at(100, 40) + 1) % 16));
  picture.set(3, 70, static_cast<std::uint8_t>((picture.at(3, 70) + 1) % 16));
  std::string changed;
  painter.paint(picture, changed);
  const auto blocks = decodeSixels(changed);
  ASSERT_EQ(blocks.size(), 2u);
  // Block cell plus picture cell plus one: row 6 + 2 + 1 = 9, column 30 + 2 + 1 = 33. The second
  // block is at row 11 + 2 + 1 = 14, column 0 + 2 + 1 = 3.
  EXPECT_EQ(changed.find("\x1b[9;33H\x1bP"), 0u) << changed.substr(0, 40);
  EXPECT_NE(changed.find("\x1b[14;3H\x1bP"), std::string::npos);
  struct Block { int cellRow, cellColumn, cells; };
  // In the order they are sent, from the top down.
  const Block expected[] = {{6, 30, 1}, {11, 0, 2}};
  for (int i = 0; i < 2; ++i) {
    const Block& b = expected[i];
    // 19 is not a multiple of 6; four whole bands would be 24 rows and run over into the cells
    // below.
    EXPECT_EQ(blocks[i].declaredHeight, 19) << "one cell row, not a band more";
    EXPECT_EQ(blocks[i].declaredWidth, b.cells * 10);
    // All pixels of the cells have to be drawn, 190 for one cell and 380 for two, because the
    // image replaces what the cells showed.
    ASSERT_EQ(blocks[i].pixels.size(), static_cast<std::size_t>(b.cells * 10 * 19));
    for (const auto& [at, rgb] : blocks[i].pixels) {
      // Moves from the block's own pixels to those of the scaled picture, then divides by the
      // scale. The first block's corner is 30 * 10 = 300 and 6 * 19 = 114, which is picture pixel
      // (100, 38).
      const int x = b.cellColumn * 10 + at.first, y = b.cellRow * 19 + at.second;
      ASSERT_EQ(nearestPaletteIndex(rgb), picture.at(x / 3, y / 3)) << x << ", " << y;
    }
  }
}

// One kitty command taken apart: the first chunk's keys, and the PNG read back as RGB.
struct KittyImage {
  std::map<std::string, std::string> keys;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::size_t end = 0;  // where its last chunk ends in the stream
  // Packs the three bytes as 0xRRGGBB, the form of the palette, so the two compare directly.
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2];
  }
};

// Collects six bits for each character and takes a byte off the top whenever eight are there. For
// "TWE=", T and W give 12 bits, of which 8 make 'M' and 4 stay; E brings them to 10, which make
// 'a' and leave 2 that are dropped.
std::vector<unsigned char> fromBase64(const std::string& text) {
  std::vector<unsigned char> out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto digit = digits.find(c);
    if (digit == std::string::npos) throw std::runtime_error("not base64");
    // Old bits are not cleared. They move up and out of the unsigned value, and the cast to a byte
    // below cuts off the rest.
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>(value >> bits));
    }
  }
  return out;
}

// The first command at or after `from`.
KittyImage decodeKitty(const std::string& stream, std::size_t from = 0) {
  KittyImage image;
  std::string payload;
  std::size_t at = from;
  // Reads on until a chunk says m=0, joining the payloads on the way.
  bool more = true;
  int chunks = 0;
  while (more) {
    // Errors are thrown because the ASSERT macros need a function that returns nothing; GoogleTest
    // reports the exception as a failure.
    const std::size_t start = stream.find("\x1b_G", at);
    if (start == std::string::npos) throw std::runtime_error("the image ends early");
    const std::size_t end = stream.find("\x1b\\", start);
    // Leaves out the three bytes that open the command and stops before the Esc of its terminator.
    const std::string body = stream.substr(start + 3, end - start - 3);
    const std::size_t semicolon = body.find(';');
    const std::string control = body.substr(0, semicolon);
    // The kitty protocol allows at most 4096 bytes of payload in one chunk.
    if (body.size() - semicolon - 1 > 4096) throw std::runtime_error("a chunk too long");
    std::map<std::string, std::string> keys;
    // Splits "a=T,f=100" at the commas and each part at its equals sign. The last part has no
    // comma after it, so the index is put at the end to stop the loop.
    for (std::size_t i = 0; i < control.size();) {
      const std::size_t comma = control.find(',', i);
      const std::string pair = control.substr(i, comma - i);
      keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
      i = comma == std::string::npos ? control.size() : comma + 1;
    }
    // The first chunk describes the image; the later ones may carry a single key, the m read just
    // below.
    if (chunks++ == 0) image.keys = keys;
    else if (keys.size() != 1) throw std::runtime_error("a later chunk with keys: " + control);
    // at() throws if m is missing, so each chunk has to say whether more follow.
    more = keys.at("m") == "1";
    payload += body.substr(semicolon + 1);
    at = end + 2;
  }
  image.end = at;
  // Decoded only once the chunks are joined, as the payload is one base64 text and decoding stops
  // at the first padding sign.
  const std::vector<unsigned char> png = fromBase64(payload);
  // libpng's simplified API wants the struct zeroed and its version set before the first call.
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&read, png.data(), png.size()))
    throw std::runtime_error(std::string("not a PNG: ") + read.message);
  image.width = static_cast<int>(read.width);
  image.height = static_cast<int>(read.height);
  // Set between the two read calls: libpng converts to plain RGB however the PNG stores its
  // pixels. The buffer size below is worked out from this format, so it has to come after.
  read.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(read));
  if (!png_image_finish_read(&read, nullptr, image.rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("a broken PNG: ") + read.message);
  return image;
}

// The game's image as the terminal keeps it: drawn whole (a=T), then edited in place (a=f),
// each edit one escape sequence.
struct KittyCanvas {
  KittyImage image;
  // Counts the edits in place; drawing the image whole does not add to it.
  int edits = 0;

  // Carries out the graphics commands in `stream` in order on the kept image. Cursor moves and
  // other bytes between them are passed over by the search.
  void apply(const std::string& stream) {
    for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos;
         at = stream.find("\x1b_G", at)) {
      // Looked for first, because a delete opens like any other graphics command but brings no PNG
      // to decode. The - 1 leaves out the literal's closing zero byte.
      if (stream.compare(at, sizeof kKittyDelete - 1, kKittyDelete) == 0) {
        image = KittyImage{};
        at += sizeof kKittyDelete - 1;
        continue;
      }
      KittyImage command = decodeKitty(stream, at);
      at = command.end;
      // A whole image replaces the one before, whatever its size.
      if (command.keys.at("a") == "T") {
        image = std::move(command);
        continue;
      }
      ++edits;
      ASSERT_EQ(command.keys.at("a"), "f");
      ASSERT_EQ(command.keys.at("r"), "1") << "the first frame, edited in place";
      ASSERT_EQ(command.keys.at("i"), "1");
      ASSERT_EQ(command.keys.at("m"), "0") << "one sequence, no chunks";
      // Where the edit goes, in pixels of the scaled image and not of the game's picture.
      const int x0 = std::stoi(command.keys.at("x")), y0 = std::stoi(command.keys.at("y"));
      // Checked before copying, since an edit reaching past the image would write outside its
      // buffer.
      ASSERT_LE(x0 + command.width, image.width);
      ASSERT_LE(y0 + command.height, image.height);
      // Copies one row at a time, because the edit and the image have different row lengths. Each
      // pixel is three bytes.
      for (int y = 0; y < command.height; ++y)
        std::copy_n(&command.rgb[static_cast<std::size_t>(y) * command.width * 3],
                    command.width * 3,
                    &image.rgb[(static_cast<std::size_t>(y0 + y) * image.width + x0) * 3]);
    }
  }

  void expectShows(const Framebuffer& picture, const PixelPlacement& p) const {
    // The size comes first: the loop below reads by the placement's size and would run past a
    // smaller image.
    ASSERT_EQ(image.width, p.width());
    ASSERT_EQ(image.height, p.height());
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        ASSERT_EQ(image.at(x, y), kPalette[picture.at(x / p.scaleX, y / p.scaleY)])
            << "(" << x << ", " << y << ")";
  }
};

TEST(KittyEncoder, TheImageIsThePictureInExactColours) {
  const Framebuffer picture = patterned();
  for (const PixelPlacement& p : {placement(3, 3, 0, 0), placement(5, 6, 0, 0), placement(8, 8, 0, 0)}) {
    std::string out;
    appendKittyImage(picture, p, out);
    KittyCanvas canvas;
    canvas.apply(out);
    EXPECT_EQ(canvas.image.keys.at("f"), "100") << "a PNG";
    EXPECT_EQ(canvas.image.keys.at("i"), "1");
    EXPECT_EQ(canvas.image.keys.at("C"), "1") << "the cursor stays";
    EXPECT_EQ(canvas.image.keys.at("q"), "2") << "no answers to swallow";
    canvas.expectShows(picture, p);
  }
}

TEST(KittyEncoder, Base64PadsAsTheProtocolExpects) {
  const unsigned char bytes[] = {'M', 'a', 'n'};
  // Takes the first n bytes of "Man", with n also picking the expected text. One byte needs two
  // characters and two padding signs, two bytes need three and one, and three bytes need no
  // padding.
  for (std::size_t n : {0u, 1u, 2u, 3u}) {
    std::string out;
    appendBase64(bytes, n, out);
    EXPECT_EQ(out, std::vector<std::string>({"", "TQ==", "TWE=", "TWFu"})[n]);
  }
}

TEST(PixelPainter, KittyDrawsTheImageOnceThenWhatChangedInPlace) {
  const PixelPlacement p = placement(2, 2, 30, 40, 3, 2);
  PixelPainter painter(PixelProtocol::Kitty);
  painter.place(p);
  Framebuffer picture = patterned();
  std::string first;
  painter.paint(picture, first);
  EXPECT_EQ(first.rfind(kKittyDelete, 0), 0u) << "an image left from before goes first";
  // Row 2 and column 3 counted from 1 give 3;4, and the image follows the cursor move directly.
  EXPECT_NE(first.find("\x1b[3;4H\x1b_Ga=T"), std::string::npos) << "at the picture's cell";
  std::string same;
  painter.paint(picture, same);
  EXPECT_EQ(same, "");
  // Two pixels close together, which should share one edit covering the rectangle around both.
  picture.set(5, 100, 15);
  picture.set(7, 102, 14);
  std::string changed;
  painter.paint(picture, changed);
  const KittyImage edit = decodeKitty(changed);
  // The first command ends where the output ends, so nothing else was sent.
  EXPECT_EQ(edit.end, changed.size()) << "one edit";
  EXPECT_EQ(edit.keys.at("a"), "f") << "the image's frame edited in place";
  EXPECT_EQ(edit.keys.at("x"), "10") << "from picture column 5, at 2x2";
  EXPECT_EQ(edit.keys.at("y"), "200") << "from picture row 100";
  ASSERT_EQ(edit.width, 3 * p.scaleX) << "columns 5 to 7";
  ASSERT_EQ(edit.height, 3 * p.scaleY) << "rows 100 to 102";
  // The rectangle also holds pixels that did not change; they are sent in their present colour, or
  // the edit would spoil them.
  for (int y = 0; y < edit.height; ++y)
    for (int x = 0; x < edit.width; ++x)
      ASSERT_EQ(edit.at(x, y), kPalette[picture.at(5 + x / 2, 100 + y / 2)]) << x << ", " << y;
}

// Changes small and large, near and far apart, at the scales a terminal gets: each edit one
// escape sequence (kitty 0.26 takes the later chunks of a chunked edit for a new image), which
// together leave the image showing the picture.
TEST(PixelPainter, KittyEditsLeaveTheImageShowingThePicture) {
  Framebuffer corners;  // far apart: each its own edit
  corners.set(0, 0, 9);
  corners.set(319, 199, 10);
  Framebuffer stripes;  // every other row, odd columns to odd columns
  // The start and end of a stripe depend on its row, so neighbouring stripes do not line up.
  // Colours run from 1 to 15, never the blank 0, so each pixel set is a change.
  for (int y = 1; y < kScreenHeight; y += 2)
    for (int x = y % 7; x < kScreenWidth - y % 5; ++x) stripes.set(x, y, static_cast<std::uint8_t>(1 + x % 15));
  Framebuffer noise;  // too varied for a row to fit one edit at 8x8
  // A fixed seed gives the same noise in every run. The top four bits of the 32 make a colour from
  // 0 to 15.
  std::uint32_t seed = 1;
  for (std::uint8_t& pixel : noise.pixels) {
    seed = seed * 1103515245u + 12345u;
    pixel = static_cast<std::uint8_t>(seed >> 28);
  }
  const struct {
    const char* name;
    Framebuffer picture;
    // A lower bound only: how the changes are divided is the painter's choice, but these pictures
    // should need at least so many pieces.
    int minEdits;
  } cases[] = {{"two corners", corners, 2}, {"stripes", stripes, 2}, {"every row", patterned(), 1},
               {"noise", noise, 10}};
  for (const PixelPlacement& p : {placement(3, 3, 0, 0), placement(5, 6, 0, 0), placement(8, 8, 0, 0)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p.scaleX) + "x" + std::to_string(p.scaleY));
      PixelPainter painter(PixelProtocol::Kitty);
      painter.place(p);
      KittyCanvas canvas;
      std::string out;
      // Starts from a blank picture, so that the paint after it has an image to edit and does not
      // draw one whole.
      painter.paint(Framebuffer{}, out);
      canvas.apply(out);
      out.clear();
      painter.paint(c.picture, out);
      // The canvas lives through all three paints. An edit that leaves out a changed pixel would
      // show up as an old colour.
      canvas.apply(out);
      canvas.expectShows(c.picture, p);
      // Read before the way back, so those edits are not included.
      EXPECT_GE(canvas.edits, c.minEdits);
      out.clear();
      // Going back checks the other direction, where pixels have to be turned to blank again.
      painter.paint(Framebuffer{}, out);  // and back
      canvas.apply(out);
      canvas.expectShows(Framebuffer{}, p);
    }
  }
}

}  // namespace
}  // namespace wh::terminal

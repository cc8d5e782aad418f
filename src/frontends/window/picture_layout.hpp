#pragma once
// Where the 320x200 picture goes in the window, and how big the window starts.
#include <optional>

namespace wh::sdl {

struct PixelSize {
  int w = 0;
  int h = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's place in a drawable area: the 4:3 shape of the monitor it was made for (each
// pixel 1.2 times as tall as wide), or with square pixels the largest whole factor that fits;
// centred, the rest left black.
PixelRect fitPicture(PixelSize drawable, bool squarePixels);

// Where a note of `characters` 8x8 cells goes in the black bars beside the picture: the
// bottom of the right-hand bar, else of the bar below, right-aligned, each cell `scale` pixels
// a glyph pixel (as large as fits, up to the picture's own scale); nothing when no bar has room
// for it at scale 1 with a margin.
struct NotePlace {
  int x = 0;  // the text's top left pixel
  int y = 0;
  int scale = 1;
  bool operator==(const NotePlace&) const = default;
};
std::optional<NotePlace> placeNoteInBars(PixelSize drawable, PixelRect picture, int characters);

// The window's first inner size: `scale` times 320x240 (320x200 with square pixels), or with
// scale 0 the largest whole factor that fits the usable desktop with room for a title bar.
PixelSize startingWindowSize(int scale, bool squarePixels, PixelSize usableDesktop);
// The scale asked for when its window fits the usable desktop (with room for a title bar),
// else the largest that fits (at least 1); 0 stays 0, the automatic choice.
int fittingScale(int scale, bool squarePixels, PixelSize usableDesktop);

// The smallest window that still shows the picture at a whole factor.
PixelSize minimumWindowSize(bool squarePixels);

}  // namespace wh::sdl

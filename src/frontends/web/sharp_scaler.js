// "Sharp bilinear", as the window scales: the 320x200 screen is first enlarged by the next
// whole factor on each axis with hard edges, then smoothly shrunk a little to the view's size,
// so every pixel stays a solid block with at most one blended row or column where two meet.
// Module.walkerhuntScaler(screen, view) gives the function that draws `screen` onto `view`.
Module.walkerhuntScaler = function (screen, view) {
  'use strict';
  const viewContext = view.getContext('2d', { alpha: false });
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d', { alpha: false });
  return function () {
    const width = view.width, height = view.height;
    const across = screen.width * Math.ceil(width / screen.width);
    const down = screen.height * Math.ceil(height / screen.height);
    if (enlarged.width !== across || enlarged.height !== down) {
      enlarged.width = across;
      enlarged.height = down;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(screen, 0, 0, across, down);
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'low';  // bilinear
    viewContext.drawImage(enlarged, 0, 0, width, height);
  };
};

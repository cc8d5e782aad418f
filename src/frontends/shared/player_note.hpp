#pragma once
// A short word to the player about the display around the game: "Esc: end" through the
// victory sequence, where a screenshot went for a moment. Where the display has room outside
// the game's 320x200 picture (bars beside it, spare terminal rows, the page's text) it stands
// there for as long as it lasts; where it has none it goes over a copy of the picture, and
// then only for its first two seconds, so that it never hides the game for long.
#include <limits>
#include <string>

namespace wh {

class PlayerNote {
 public:
  static constexpr double kOverPictureSeconds = 2.0;
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // Says `text` from `now` on, for `lasts` seconds (until cleared, by default).
  void say(std::string text, double now, double lasts = kForever);
  void clear() { text_.clear(); }

  // The words outside the picture at `now`; empty when there are none.
  std::string beside(double now) const;
  // The words over the picture at `now`, for a display with or without room outside it.
  std::string over(double now, bool roomOutside) const;
  // The first moment after `after` at which what is said changes; infinity when none comes.
  double nextChange(double after) const;

 private:
  bool live(double now, double seconds) const {
    return !text_.empty() && now >= since_ && now < since_ + seconds;
  }

  std::string text_;
  double since_ = 0;
  double lasts_ = kForever;
};

}  // namespace wh

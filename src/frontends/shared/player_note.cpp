/*
 * Answers from the time passed in what a note says, so a note runs out by itself with no timer to
 * clear it.
 */
#include "frontends/shared/player_note.hpp"

#include <algorithm>
#include <utility>

namespace wh {

void PlayerNote::say(std::string text, double now, double lasts) {
  text_ = std::move(text);
  since_ = now;
  lasts_ = lasts;
}

std::string PlayerNote::beside(double now) const { return live(now, lasts_) ? text_ : std::string(); }

std::string PlayerNote::over(double now, bool roomOutside) const {
  if (roomOutside) return {};
  return live(now, std::min(lasts_, kOverPictureSeconds)) ? text_ : std::string();
}

double PlayerNote::nextChange(double after) const {
  if (text_.empty()) return kForever;
  // In ascending order: a note said at 10 for 5 seconds gives 10, 12 and 15.
  for (const double at : {since_, since_ + std::min(lasts_, kOverPictureSeconds), since_ + lasts_})
    if (at > after) return at;
  return kForever;
}

}  // namespace wh

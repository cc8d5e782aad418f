#pragma once
// The clip a player asks for with a key (F10 in the window, c in the terminal): the last
// seconds of play as an animated GIF, saved as walkerhunt-clip-0001.gif (the first free
// number) in the current folder. The game keeps no old pictures for it: the recording so far is
// played again unseen, on a thread of its own so that play never stalls, and the pictures of
// its last seconds are encoded as the headless --clip encodes them.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "run/script.hpp"

namespace wh {

class Run;

// The clip key's side of the clips: where the paced loop asks for one and hears how it went.
class ClipRequests {
 public:
  virtual ~ClipRequests() = default;
  // Starts a clip of the last seconds of the game now playing. Returns the note to show the
  // player: that the clip is being made, or why there is none.
  virtual std::string start() = 0;
  // Once a clip is saved or lost, the note to show for it; empty meanwhile.
  virtual std::string finished() = 0;
};

// The last `seconds` of game time of the game `soFar` replays: the GIF, and the polls it
// holds, which --clip FROM-TO of the game's recording makes again byte for byte.
struct MadeClip {
  std::string gif;
  std::int64_t from = 0, to = 0;
};
// Throws std::runtime_error.
MadeClip clipOfLastSeconds(const Script& soFar, double seconds);

class ClipMaker final : public ClipRequests {
 public:
  static constexpr double kDefaultSeconds = 10.0;

  explicit ClipMaker(double seconds = kDefaultSeconds, std::filesystem::path folder = ".");
  ~ClipMaker() override;  // waits for a clip still being made
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // The run now playing, whose recording so far a clip replays; null between games.
  void follow(const Run* run) { run_ = run; }
  std::string start() override;
  std::string finished() override;
  // The lines to say once the display is given back: each clip saved or lost.
  std::vector<std::string> said();

 private:
  void make(const Script& soFar);

  double seconds_;
  std::filesystem::path folder_;
  const Run* run_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  bool busy_ = false;
  std::string note_;                // for the player, once
  std::vector<std::string> lines_;  // for standard error
};

// A front end whose keys can ask for a clip.
class OffersClips {
 public:
  virtual ~OffersClips() = default;
  // `maker` makes the clips the player asks for; none when null.
  virtual void offerClips(ClipRequests* maker) = 0;
};

}  // namespace wh

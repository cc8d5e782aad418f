// The page's clips, made in a worker beside the game so that play never waits for one: the
// recording of the game so far in, the GIF of its last seconds out, made as the window's F10
// makes it, with the page's own encoder.
#include <exception>
#include <string>

#include "frontends/shared/clip_maker.hpp"
#include "run/script.hpp"

namespace {

wh::MadeClip made;
std::string problem;

}  // namespace

extern "C" {

// Makes the clip of the last `seconds` of the recording `text`; returns its size in bytes, or
// 0 when there is none (walkerhunt_clip_problem says why).
int walkerhunt_clip(const char* text, int seconds) {
  made = {};
  problem.clear();
  try {
    made = wh::clipOfLastSeconds(wh::parseScriptText(text), seconds);
  } catch (const std::exception& error) {
    problem = error.what();
    return 0;
  }
  return static_cast<int>(made.gif.size());
}

const char* walkerhunt_clip_bytes() { return made.gif.data(); }
int walkerhunt_clip_from() { return static_cast<int>(made.from); }
int walkerhunt_clip_to() { return static_cast<int>(made.to); }
const char* walkerhunt_clip_problem() { return problem.c_str(); }

}  // extern "C"

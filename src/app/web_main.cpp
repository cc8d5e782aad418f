// walkerhunt in a browser page: one game after another, each with its recording for the
// page's "Save replay" button, and between games a word of what happened. Each game after the
// first starts with the last answer typed at its prompt, as in the window and the terminal.
#include <memory>
#include <optional>
#include <string>

#include "game/run_game.hpp"
#include "game/trace.hpp"
#include "game/world.hpp"
#include "frontends/shared/end_screen.hpp"
#include "machine/program_end.hpp"
#include "run/run.hpp"
#include "run/typed_ahead_front_end.hpp"
#include "frontends/web/page.hpp"
#include "frontends/web/page_text.hpp"
#include "frontends/web/web_front_end.hpp"

namespace {

// The frame log's lines go to the page (window.walkerhuntFrameLog) through this device.
constexpr const char* kFrameLogDevice = "/dev/walkerhunt-frame-log";
// Between games the page wakes the game for every key; this bounds a wait regardless.
constexpr double kLongestWait = 1.0;

// What happened, in the words of the window's and the terminal's end screen.
std::string endOfGame(const wh::Run& run, const wh::World& world) {
  return wh::endTitle(wh::outcomeOf(run.reachedVictory(), world.state.shield)) + ", " +
         wh::endKillsLine(static_cast<int>(world.state.kills));
}

// One game from the speed prompt to its end, with `speedLine` typed at the prompt, which then
// becomes the line the prompt took; returns what the page says about the game.
std::string playOneGame(bool traced, bool frameLogged, std::string& speedLine) {
  auto page = wh::web::makeFrontEnd(frameLogged ? kFrameLogDevice : "");
  wh::TypedAheadFrontEnd frontEnd(*page, speedLine);
  wh::web::PageTextStream recording("recording");
  auto run = std::make_unique<wh::Run>(frontEnd);
  run->record(&recording);
  std::optional<wh::web::PageTextStream> traceText;
  std::optional<wh::TraceWriter> trace;
  if (traced) {
    traceText.emplace("trace");
    trace.emplace(*traceText);
    run->logInto(&trace->log());
  }
  auto world = std::make_unique<wh::World>();
  std::string message;
  try {
    wh::runGame(*world, run->services(), trace ? &*trace : nullptr);
  } catch (const wh::ProgramEnd& end) {
    run->ended(end.kind);
    message = endOfGame(*run, *world);
  } catch (const wh::Fault& fault) {
    run->ended(wh::EndKind::Normal);
    message = fault.message();
  } catch (const std::exception& error) {
    message = std::string("walkerhunt: ") + error.what();
  }
  frontEnd.finish();
  speedLine = run->speedLine();
  recording.flush();
  if (traceText) traceText->flush();
  return message;
}

// Waits for a key typed after the game ended (the pause button is none); the keys of the
// game's last moments are dropped.
void waitForNewKey() {
  wh::web::dropPageKeys();
  for (;;) {
    if (const auto key = wh::web::takePageKey()) {
      if (!key->pause) return;
    } else {
      wh::web::waitOnPage(kLongestWait);
    }
  }
}

}  // namespace

int main() {
  const bool traced = wh::web::pageAsks("trace");
  const bool frameLogged = wh::web::pageAsks("frame-log");
  std::string speedLine;
  for (;;) {
    wh::web::startedOnPage();
    const std::string message = playOneGame(traced, frameLogged, speedLine);
    wh::web::endedOnPage(message);
    waitForNewKey();
  }
}

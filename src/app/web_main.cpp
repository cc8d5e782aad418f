// walkerhunt in a browser page: one game after another, each with its recording for the
// page's "Save replay" button, and between games a word of what happened.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "game/run_game.hpp"
#include "game/trace.hpp"
#include "game/world.hpp"
#include "frontends/shared/end_screen.hpp"
#include "machine/program_end.hpp"
#include "run/run.hpp"
#include "frontends/web/page.hpp"
#include "frontends/web/page_text.hpp"
#include "frontends/web/web_front_end.hpp"

namespace {

// The frame log's lines go to the page (window.walkerhuntFrameLog) through this device.
constexpr const char* kFrameLogDevice = "/dev/walkerhunt-frame-log";
constexpr unsigned kKeyLookMilliseconds = 20;

// What happened, in the words of the window's and the terminal's end screen.
std::string endOfGame(const wh::Run& run, const wh::World& world) {
  return wh::endTitle(wh::outcomeOf(run.reachedVictory(), world.state.shield)) + ", " +
         wh::endKillsLine(static_cast<int>(world.state.kills));
}

// One game from the speed prompt to its end; returns what the page says about it.
std::string playOneGame(bool traced, bool frameLogged) {
  auto frontEnd = wh::web::makeFrontEnd(frameLogged ? kFrameLogDevice : "");
  wh::web::PageTextStream recording("recording");
  auto run = std::make_unique<wh::Run>(*frontEnd);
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
  frontEnd->finish();
  recording.flush();
  if (traceText) traceText->flush();
  return message;
}

// Waits for a key typed after the game ended; the keys of the game's last moments are dropped.
void waitForNewKey() {
  wh::web::dropPageKeys();
  while (!wh::web::takePageKey()) emscripten_sleep(kKeyLookMilliseconds);
}

}  // namespace

int main() {
  const bool traced = wh::web::pageAsks("trace");
  const bool frameLogged = wh::web::pageAsks("frame-log");
  for (;;) {
    wh::web::startedOnPage();
    const std::string message = playOneGame(traced, frameLogged);
    wh::web::endedOnPage(message);
    waitForNewKey();
  }
}

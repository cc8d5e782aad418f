#pragma once
// The state trace of a run, JSON Lines, one object a line:
//   {"event":"startup","clock":C,"draws":[...],"terrain":[321],"state":{...},"vertices":[101]}
//   {"event":"frame","frame":N,"key":K,"draws":[...],"tones":[[hz,ticks],...],"state":{...},
//    "vertices":[[x,y,scale],...],"end":null|"esc"|"breakup"|"victory"}
//   {"event":"victory","cycle":K,"key":K,"draws":[...]} with "end":"esc" on the last cycle
// Numbers are the single-precision values in their shortest form that reads back exactly;
// a value that is not finite is written as null. Keys are given by their script names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_watcher.hpp"
#include "game/world.hpp"
#include "machine/service_watcher.hpp"
#include "system/text_sink.hpp"

namespace wh {

// Writes each event of the game it watches as it comes, with the random numbers and tones the
// services put into its log since the event before.
class TraceWriter final : public GameWatcher {
 public:
  explicit TraceWriter(TextSink& out) : out_(out) {}

  // Where the services put the random numbers and tones of the event being written
  // (Services::logInto), from before the game starts.
  ServiceLog& log() { return log_; }

  void startedUp(float clock, const World& world) override;
  void frameEnded(std::int64_t frame, const World& world, std::optional<Ending> ending) override;
  void victoryCycleEnded(std::int64_t cycle, const Key& key) override;

 private:
  void finishLine();

  TextSink& out_;
  std::string line_;
  ServiceLog log_;
};

// The shortest decimal form that reads back as exactly this float; null when not finite.
void appendNumber(std::string& out, float value);
void appendString(std::string& out, std::string_view text);

}  // namespace wh

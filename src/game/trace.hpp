#pragma once
// The state trace of a run, JSON Lines, one object a line:
//   {"event":"startup","clock":C,"draws":[...],"terrain":[321],"state":{...},"vertices":[101]}
//   {"event":"frame","frame":N,"key":K,"draws":[...],"tones":[[hz,ticks],...],"state":{...},
//    "vertices":[[x,y,scale],...],"end":null|"esc"|"breakup"|"victory"}
//   {"event":"victory","cycle":K,"key":K,"draws":[...]} with "end":"esc" on the last cycle
// Numbers are the single-precision values in their shortest form that reads back exactly;
// a value that is not finite is written as null. Keys are given by their script names.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/world.hpp"
#include "machine/services.hpp"

namespace wh {

enum class TraceEnd { None, Esc, BreakUp, Victory };

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  // Where the services put the random numbers and tones of the event being written: hand it
  // to the Run (Run::logInto) before the game starts.
  ServiceLog& log() { return log_; }

  void startup(float clock, const ServiceLog& log, const World& world);
  void frame(std::int64_t number, const Key& key, const ServiceLog& log, const World& world,
             TraceEnd end);
  void victoryCycle(std::int64_t cycle, const Key& key, const ServiceLog& log, bool esc);

 private:
  void finishLine();

  std::ostream& out_;
  std::string line_;
  ServiceLog log_;
};

// The shortest decimal form that reads back as exactly this float; null when not finite.
void appendNumber(std::string& out, float value);
void appendString(std::string& out, std::string_view text);

}  // namespace wh

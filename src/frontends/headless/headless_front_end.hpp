#pragma once
// No window and no terminal: a virtual clock, keys from a script, tones recorded, not played.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine/frontend.hpp"
#include "run/script.hpp"
#include "machine/services.hpp"

namespace wh {

class HeadlessFrontEnd final : public FrontEnd {
 public:
  // The clock starts at the tick nearest script.clock seconds past midnight; the speed line
  // is typed at the prompt with Enter appended; script keys wait for their polls.
  explicit HeadlessFrontEnd(const Script& script);

  void present(const Framebuffer& picture) override;
  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  double monotonicSeconds() override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  std::int64_t ticksSinceMidnight() override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;
  void startTone(int frequency, double seconds) override;
  void finish() override;

  // For tests.
  const std::vector<std::pair<int, double>>& tonesStarted() const { return tones_; }
  std::int64_t presents() const { return presents_; }

 private:
  std::string typed_;              // the prompt's keys still to type
  std::size_t typedNext_ = 0;
  std::multimap<std::int64_t, Key> keysByPoll_;
  std::int64_t tick_ = 0;
  double now_ = 0.0;               // virtual monotonic seconds
  std::vector<std::pair<int, double>> tones_;
  std::int64_t presents_ = 0;
};

}  // namespace wh

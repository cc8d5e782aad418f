#pragma once
// No window, no terminal and no keyboard: a virtual clock from midnight that moves only when
// waited on, Enter at every input line, tones recorded, not played. A run feeds it a script
// (Run::feed) for the clock, the speed line and the keys.
#include <cstdint>
#include <vector>

#include "machine/frontend.hpp"
#include "machine/services.hpp"

namespace wh {

class HeadlessFrontEnd final : public FrontEnd {
 public:
  void present(const Framebuffer& picture) override;
  void pumpEvents(KeyBuffer& keys) override;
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
  std::int64_t tick_ = 0;
  double now_ = 0.0;               // virtual monotonic seconds
  std::vector<std::pair<int, double>> tones_;
  std::int64_t presents_ = 0;
};

}  // namespace wh

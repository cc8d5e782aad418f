#pragma once
// A headless front end to build on: passes everything to a HeadlessFrontEnd, so that a player
// or a measuring harness overrides only what it watches or adds.
#include "platform/headless/headless_front_end.hpp"

namespace wh {

class ForwardingFrontEnd : public FrontEnd {
 public:
  explicit ForwardingFrontEnd(const Script& script) : inner_(script) {}

  void present(const Framebuffer& picture) override { inner_.present(picture); }
  void pumpEvents(KeyBuffer& keys) override { inner_.pumpEvents(keys); }
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override { inner_.beforePoll(poll, keys); }
  void waitForInput(KeyBuffer& keys) override { inner_.waitForInput(keys); }
  double monotonicSeconds() override { return inner_.monotonicSeconds(); }
  void sleepUntil(double deadline, KeyBuffer& keys) override { inner_.sleepUntil(deadline, keys); }
  std::int64_t ticksSinceMidnight() override { return inner_.ticksSinceMidnight(); }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    inner_.waitForNextTick(tick, keys);
  }
  void startTone(int frequency, double seconds) override { inner_.startTone(frequency, seconds); }
  void finish() override { inner_.finish(); }

 protected:
  HeadlessFrontEnd inner_;
};

}  // namespace wh

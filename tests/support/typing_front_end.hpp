#pragma once
// The unit tests' front end: no window, no clock, no sound; it types the given keys, one at
// each wait for input, and keeps the picture shown at each wait. Keys typed "early" arrive
// at the first pump, before anything waits. When the keys run out it types Enter, or, told
// so, ends the program as a closed window does.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "machine/frontend.hpp"
#include "machine/program_end.hpp"

namespace wh::test {

class TypingFrontEnd final : public FrontEnd {
 public:
  enum class AfterTheKeys { TypeEnter, CloseTheWindow };

  explicit TypingFrontEnd(std::vector<Key> typed, AfterTheKeys after = AfterTheKeys::TypeEnter,
                          std::vector<Key> early = {})
      : typed_(typed.begin(), typed.end()), after_(after), early_(std::move(early)) {}

  void present(const Framebuffer& picture) override { shown_ = picture; }
  void pumpEvents(KeyBuffer& keys) override {
    for (const Key& key : early_) keys.push(key);
    early_.clear();
  }
  void waitForInput(KeyBuffer& keys) override {
    seenAtWait.push_back(shown_);
    Key key = keys::kEnter;
    if (!typed_.empty()) {
      key = typed_.front();
      typed_.pop_front();
    } else if (after_ == AfterTheKeys::CloseTheWindow) {
      throw ProgramEnd{Ending::Closed};
    }
    if (!keys.push(key)) ++refused;
    typedKeys.push_back(key);
  }
  double monotonicSeconds() override { return 0.0; }
  void sleepUntil(double, KeyBuffer&) override {}
  std::int64_t ticksSinceMidnight() override { return 0; }
  void waitForNextTick(std::int64_t, KeyBuffer&) override {}
  void startTone(int, double) override {}
  void finish() override {}

  int waits() const { return static_cast<int>(typedKeys.size()); }

  std::vector<Framebuffer> seenAtWait;  // the picture shown at each wait
  std::vector<Key> typedKeys;           // what each wait typed
  int refused = 0;                      // keys the buffer had no room for

 private:
  std::deque<Key> typed_;
  AfterTheKeys after_;
  std::vector<Key> early_;
  Framebuffer shown_{};
};

}  // namespace wh::test

/*
 * Forwards each call to one inner front end, with its arguments and result unchanged. A subclass
 * such as TypedAheadFrontEnd overrides a call, does its own work, and reaches the inner front end
 * through this class's version, since the reference is private.
 */
#pragma once
// A front end that passes everything to another, so that a wrapper overrides only what it
// watches or changes.
#include "machine/frontend.hpp"

namespace wh {

class WrappingFrontEnd : public FrontEnd {
 public:
  explicit WrappingFrontEnd(FrontEnd& inner) : wrapped_(inner) {}

  void present(const Framebuffer& picture) override { wrapped_.present(picture); }
  // An override may leave this call out: TypedAheadFrontEnd does so while its text is still being
  // typed, which keeps the keyboard's keys behind it.
  void pumpEvents(KeyBuffer& keys) override { wrapped_.pumpEvents(keys); }
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override { wrapped_.beforePoll(poll, keys); }
  void waitForInput(KeyBuffer& keys) override { wrapped_.waitForInput(keys); }
  double monotonicSeconds() override { return wrapped_.monotonicSeconds(); }
  void sleepUntil(double deadline, KeyBuffer& keys) override { wrapped_.sleepUntil(deadline, keys); }
  std::int64_t ticksSinceMidnight() override { return wrapped_.ticksSinceMidnight(); }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    wrapped_.waitForNextTick(tick, keys);
  }
  void startTone(int frequency, double seconds) override { wrapped_.startTone(frequency, seconds); }
  void busy() override { wrapped_.busy(); }
  void waitBegins(Wait wait) override { wrapped_.waitBegins(wait); }
  void sayWords(const ScreenWords& words) override { wrapped_.sayWords(words); }
  bool showsStandardError() override { return wrapped_.showsStandardError(); }
  void sayStatus(const std::string& status) override { wrapped_.sayStatus(status); }
  void finish() override { wrapped_.finish(); }
  std::string outputLost() const override { return wrapped_.outputLost(); }

 private:
  // Not owned: the inner front end must outlive this wrapper.
  FrontEnd& wrapped_;
};

}  // namespace wh

// walkerhunt_spinning_pause: the game as it is, but for its frame pause, which spins on the
// clock until each deadline before the front end's own wait runs (for its input): the classic
// busy-waiting pause, which scripts/bench-pacing measures beside the game's sleeping one.
#include <memory>

#include "app/front_end_as_opened.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {
namespace {

class SpinningFrontEnd final : public WrappingFrontEnd {
 public:
  explicit SpinningFrontEnd(std::unique_ptr<FrontEnd> inner)
      : WrappingFrontEnd(*inner), inner_(std::move(inner)) {}

  void sleepUntil(double deadline, KeyBuffer& keys) override {
    double now = monotonicSeconds();
    // A clock that never moves by itself (headless) is left to the front end's wait.
    for (long spins = 0; now < deadline; ++spins) {
      const double before = now;
      now = monotonicSeconds();
      if (now == before && spins > 1000000) break;
    }
    WrappingFrontEnd::sleepUntil(deadline, keys);
  }

 private:
  std::unique_ptr<FrontEnd> inner_;
};

}  // namespace

std::unique_ptr<FrontEnd> frontEndAsOpened(std::unique_ptr<FrontEnd> opened) {
  return std::make_unique<SpinningFrontEnd>(std::move(opened));
}

}  // namespace wh

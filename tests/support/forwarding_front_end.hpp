#pragma once
// A headless front end to build on: passes everything to a HeadlessFrontEnd, so that a player
// or a measuring harness overrides only what it watches or adds.
#include "run/headless_front_end.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {

namespace detail {
// Holds the headless front end, constructed before the wrapper that refers to it.
struct HeadlessInside {
  HeadlessFrontEnd inner_;
};
}  // namespace detail

class ForwardingFrontEnd : protected detail::HeadlessInside, public WrappingFrontEnd {
 public:
  ForwardingFrontEnd() : WrappingFrontEnd(inner_) {}
};

}  // namespace wh

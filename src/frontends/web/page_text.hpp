#pragma once
// A text sink whose text goes to one of the page's channels (the recording, the trace), in
// blocks of 64 KiB and at every flush. The channel starts empty; what is held at the end is
// sent too.
#include <string>
#include <string_view>

#include "system/text_sink.hpp"

namespace wh::web {

class PageText final : public BlockSink {
 public:
  explicit PageText(std::string channel);
  ~PageText() override;
  PageText(const PageText&) = delete;
  PageText& operator=(const PageText&) = delete;

 private:
  void writeOut(std::string_view block) override;

  std::string channel_;
};

}  // namespace wh::web

#pragma once
// An output stream whose text goes to one of the page's channels (the recording, the trace),
// in blocks and at every flush.
#include <ostream>
#include <streambuf>
#include <string>

namespace wh::web {

class PageTextBuffer final : public std::streambuf {
 public:
  explicit PageTextBuffer(std::string channel);
  ~PageTextBuffer() override;
  PageTextBuffer(const PageTextBuffer&) = delete;
  PageTextBuffer& operator=(const PageTextBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  std::string channel_;
  std::string block_;
};

class PageTextStream final : public std::ostream {
 public:
  explicit PageTextStream(std::string channel) : std::ostream(nullptr), buffer_(std::move(channel)) {
    rdbuf(&buffer_);
  }

 private:
  PageTextBuffer buffer_;
};

}  // namespace wh::web

/*
 * Collects stream output in a 64 KiB block and hands it to the page's channel when the block is
 * full, on a flush and on destruction; constructing the buffer clears the channel.
 */
#include "frontends/web/page_text.hpp"

#include "frontends/web/page.hpp"

namespace wh::web {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

PageTextBuffer::PageTextBuffer(std::string channel) : channel_(std::move(channel)) {
  block_.resize(kBlockBytes);
  setp(block_.data(), block_.data() + block_.size());
  clearPageText(channel_);
}

PageTextBuffer::~PageTextBuffer() { sync(); }

PageTextBuffer::int_type PageTextBuffer::overflow(int_type c) {
  // Afterwards the whole block is free, so c fits at pptr(). For end-of-file there is nothing to
  // store, and not_eof keeps the result from reading as a failure.
  sync();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int PageTextBuffer::sync() {
  if (pptr() != pbase()) addPageText(channel_, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
  setp(block_.data(), block_.data() + block_.size());
  return 0;
}

}  // namespace wh::web

#pragma once
// Where an output's text goes, a piece at a time: a file (OutputFile), one of the page's
// channels, a copy kept in memory. A sink that cannot take the text throws OutputError, which
// names the output and why; that is the one failure a writer of outputs needs to know.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wh {

struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TextSink {
 public:
  virtual ~TextSink() = default;
  // Takes `text`, perhaps holding it for a while. Throws OutputError.
  virtual void write(std::string_view text) = 0;
  // Passes on whatever is held. Throws OutputError.
  virtual void flush() = 0;

 protected:
  TextSink() = default;
  TextSink(const TextSink&) = default;
  TextSink& operator=(const TextSink&) = default;
};

// A sink that holds up to `hold` bytes and hands them on in blocks of that size as they fill,
// and what it holds at every flush.
class BlockSink : public TextSink {
 public:
  void write(std::string_view text) override;
  void flush() override;

 protected:
  explicit BlockSink(std::size_t hold);
  // Hands `block` on. Throws OutputError; what was held is gone all the same.
  virtual void writeOut(std::string_view block) = 0;
  void dropHeld() { held_.clear(); }

 private:
  std::size_t hold_;
  std::string held_;
};

// Keeps everything written to it, and passes each piece on to `next` when given (as a kept
// game's recording goes to the --record file too), whose failures it throws on; the piece is
// kept all the same.
class StringSink final : public TextSink {
 public:
  explicit StringSink(TextSink* next = nullptr) : next_(next) {}

  void write(std::string_view text) override {
    text_.append(text);
    if (next_ != nullptr) next_->write(text);
  }
  void flush() override {
    if (next_ != nullptr) next_->flush();
  }

  const std::string& text() const { return text_; }

 private:
  TextSink* next_;
  std::string text_;
};

}  // namespace wh

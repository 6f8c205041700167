// A standard stream as the program writes it: pieces of a line gather in memory, and the
// finished line (with the platform's line end) goes to the operating system at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bytestring/ByteString.h"
#include "platform/Exception.h"

namespace keyloom {

// A write that the operating system refused (a full disk, a closed stream).
class EInOutError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EInOutError"; }
};

// Where finished lines go: a file descriptor, a handle, or memory in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Hands all of `bytes` on; throws EInOutError when that fails.
  virtual void WriteAll(std::string_view bytes) = 0;
};

class TextWriter {
 public:
  // What a failed write does: ends the run through EInOutError, or loses the line. A lost
  // line suits diagnostics: the results matter more than the report that one went missing.
  enum class OnFailure { Raise, Drop };

  // Texts are converted to `output_page` (a tag or a numeric page); lines end in `line_end`.
  TextWriter(ByteSink& sink, CodePage output_page, std::string line_end,
             OnFailure on_failure = OnFailure::Raise)
      : sink_(sink), page_(output_page), line_end_(std::move(line_end)), on_failure_(on_failure) {}

  // The page is known only once the platform has read its settings.
  void SetOutputPage(CodePage output_page) { page_ = output_page; }

  TextWriter& Write(const ByteString& piece);
  // Ends the line and hands it to the sink.
  TextWriter& EndLine();
  TextWriter& Line(const ByteString& text) { return Write(text).EndLine(); }

  // Hands bytes that need no conversion to the sink at once, past the line being gathered
  // and without taking memory: for the report of an error when memory may have run out.
  void WriteRaw(std::string_view bytes);

  const std::string& LineEnd() const { return line_end_; }
  // How many lines this writer has ended.
  std::uint64_t LinesEnded() const { return lines_ended_; }

 private:
  ByteSink& sink_;
  CodePage page_;
  std::string line_end_;
  OnFailure on_failure_;
  std::string pending_;
  std::uint64_t lines_ended_ = 0;
};

}  // namespace keyloom

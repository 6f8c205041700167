/*
 * Gathers converted pieces into a pending line and hands each finished line to the sink whole.
 */
#include "platform/TextWriter.h"

namespace keyloom {

TextWriter& TextWriter::Write(const ByteString& piece) {
  pending_ += ConvertBytes(piece.View(), piece.Tag(), page_);
  return *this;
}

TextWriter& TextWriter::EndLine() {
  pending_ += line_end_;
  ++lines_ended_;
  std::string line;
  // The swap empties pending before the write, so a failed write leaves no half line for the next
  // one.
  line.swap(pending_);
  WriteRaw(line);
  return *this;
}

void TextWriter::WriteRaw(std::string_view bytes) {
  if (on_failure_ == OnFailure::Raise) {
    sink_.WriteAll(bytes);
    return;
  }
  try {
    sink_.WriteAll(bytes);
  } catch (const EInOutError&) {
  }
}

}  // namespace keyloom

/*
 * Shared platform behaviour: Start() fills the start-up values through the native ReadStartValues,
 * then sets both writers to the console page. Arguments stay as the system gave them until asked
 * for.
 */
#include "platform/ProcessPlatform.h"

#include "platform/SystemRandom.h"

namespace keyloom {

ProcessPlatform::ProcessPlatform(int argc, char** argv, ByteSink& out, ByteSink& err,
                                 const char* line_end)
    : argc_(argc),
      argv_(argv),
      out_(out, kAnsiCodePage, line_end),
      err_(err, kAnsiCodePage, line_end, TextWriter::OnFailure::Drop) {}

void ProcessPlatform::Start() {
  values_ = ReadStartValues();
  // Until this point both writers convert to the ANSI page set by the constructor.
  out_.SetOutputPage(values_.console_page);
  err_.SetOutputPage(values_.console_page);
}

void ProcessPlatform::ReadSystemRandom(std::span<std::byte> bytes) {
  keyloom::ReadSystemRandom(bytes);
}

ByteString ProcessPlatform::Argument(int index) const {
  // Index 0, which is the program name, and any index past the last give an empty string.
  if (index < 1 || index > ArgumentCount()) return ByteString();
  return ByteString(std::string_view(argv_[index]), kAnsiCodePage);
}

}  // namespace keyloom

/*
 * Implements the in-memory test platform. Arguments, process id, random bytes, file existence and
 * version information come from public fields a test sets, and text written to the two writers
 * ends up in string sinks. The constructor builds UTF-8 code pages and keeps a ScopedCodePages
 * guard over them for the platform's life; UseCodePage replaces both.
 */
#include "tests/support/FakePlatform.h"
#include "tests/support/TestCodePages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include "platform/windows/WindowsCodePages.h"
#else
#include "platform/posix/PosixCodePages.h"
#endif

namespace keyloom::testing {

std::unique_ptr<CodePageSystem> MakeCodePages(CodePage page) {
#ifdef _WIN32
  return std::make_unique<WindowsCodePages>(page, page);
#else
  return std::make_unique<PosixCodePages>(page);
#endif
}

void StringSink::WriteAll(std::string_view bytes) {
  // The check comes before the append, so a failing write leaves text unchanged.
  if (fail) throw EInOutError("No space left on device");
  text += bytes;
}

// The entries go through the platform's own rule as one table, in the ANSI page both ways.
void MemoryVersionInfo::ReadFileInfo() {
  // The throw comes before read_ is touched, so Value keeps answering from the last successful
  // read.
  if (!present_) throw EVersionInfoError("No version information");
  VersionStringTable table;
  for (const auto& [key, value] : entries_) {
    table.entries.emplace_back(DecodeToUtf16(key, kAnsiCodePage),
                               DecodeToUtf16(value, kAnsiCodePage));
  }
  read_ = ChooseVersionEntries({table}, u"");
}

ByteString MemoryVersionInfo::Value(const ByteString& key) const {
  return FindEntryValue(read_, key);
}

FakePlatform::FakePlatform(std::vector<std::string> arguments, std::uint32_t process_id)
    : args(std::move(arguments)),
      pid(process_id),
      code_pages_(MakeCodePages(kUtf8CodePage)),
      out_(out_sink_, kAnsiCodePage, "\n"),
      err_(err_sink_, kAnsiCodePage, "\n", TextWriter::OnFailure::Drop) {
  // The guard is built only after code_pages_ exists, so it never refers to a missing object.
  code_pages_guard_.emplace(*code_pages_);
}

FakePlatform::~FakePlatform() = default;

ByteString FakePlatform::Argument(int index) const {
  // Indexes are 1-based. With args {"a","b"}, 1 gives "a" and 2 gives "b", while 0 and 3 give an
  // empty string.
  if (index < 1 || index > ArgumentCount()) return ByteString();
  return ByteString(args[static_cast<std::size_t>(index - 1)], kAnsiCodePage);
}

void FakePlatform::ReadSystemRandom(std::span<std::byte> bytes) {
  ++system_random_calls;
  system_random_bytes += bytes.size();
  if (system_random) {
    system_random(bytes);
    return;
  }
  // Each word fills four bytes. A shorter tail takes the first bytes of the word: 10 bytes use
  // three words, and the last one copies 2 bytes.
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(std::uint32_t)) {
    const auto word = static_cast<std::uint32_t>(system_words());
    std::memcpy(bytes.data() + at, &word, std::min(sizeof word, bytes.size() - at));
  }
}

bool FakePlatform::FileExists(const ByteString& path) const {
  if (use_real_files) {
    struct stat st {};
    return ::stat(path.Bytes().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  }
  // own_path always counts as existing, matched byte for byte, in addition to existing_files.
  if (path.Bytes() == own_path) return true;
  return std::find(existing_files.begin(), existing_files.end(), path.Bytes()) !=
         existing_files.end();
}

std::unique_ptr<TFileVersionInfo> FakePlatform::CreateFileVersionInfo() const {
  ++version_readers_created;
  if (version_reader) return version_reader();
  return std::make_unique<MemoryVersionInfo>(version_entries);
}

void FakePlatform::Exit(int code) {
  // Throwing lets a test catch the exit; for code 3 the message is "Exit(3)".
  throw std::runtime_error("Exit(" + std::to_string(code) + ")");
}

void FakePlatform::UseCodePage(CodePage page) {
  // The guard is dropped before the old pages are destroyed, then put back over the new ones.
  code_pages_guard_.reset();
  code_pages_ = MakeCodePages(page);
  code_pages_guard_.emplace(*code_pages_);
}

}  // namespace keyloom::testing

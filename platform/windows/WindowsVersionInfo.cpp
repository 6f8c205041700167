/*
 * Reads a file's Windows version resource and keeps one string table's entries for lookup by key.
 * When the path equals the program's own path, the resource comes from the running image.
 * SetFileName only stores the path. ReadFileInfo clears the entries, fetches the resource bytes,
 * parses its string tables and picks entries guided by the first translation pair. Value answers
 * from whatever the last ReadFileInfo left. Every failure to find or load the resource throws
 * EVersionInfoError, with the Windows error code appended.
 */
#include "platform/windows/WindowsVersionInfo.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/VersionResource.h"

namespace keyloom {
namespace {

// The resource type and identifier of a program's version resource (RT_VERSION, 1).
constexpr WORD kVersionResourceType = 16;
constexpr WORD kVersionResourceId = 1;

[[noreturn]] void Fail(const std::string& message) {
  throw EVersionInfoError(message);
}

// Gives the text appended to error messages; for example, error 2 becomes " (error 2)".
std::string ErrorSuffix(DWORD error) {
  return " (error " + std::to_string(static_cast<unsigned long>(error)) + ")";
}

// The running program's own version resource, copied out of its image. The copy has room
// to spare after the block, as a buffer from GetFileVersionInfo has, because VerQueryValue
// may use the space behind a block.
std::vector<char> ReadOwnResource() {
  HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kVersionResourceId),
                                MAKEINTRESOURCEW(kVersionResourceType));
  // GetLastError is read right after the failing call, before anything else can overwrite it.
  if (found == nullptr) Fail("The program has no version resource" + ErrorSuffix(::GetLastError()));
  const DWORD size = ::SizeofResource(nullptr, found);
  HGLOBAL loaded = ::LoadResource(nullptr, found);
  const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (data == nullptr || size == 0) {
    Fail("The program's version resource cannot be loaded" + ErrorSuffix(::GetLastError()));
  }
  const char* bytes = static_cast<const char*>(data);
  std::vector<char> copy(bytes, bytes + size);
  // Triples the buffer with zero bytes behind the copied block; for example, a 400-byte resource
  // yields 1200 bytes, of which the first 400 are the block.
  copy.resize(3 * static_cast<std::size_t>(size), '\0');
  return copy;
}

std::vector<char> ReadFileResource(const ByteString& path) {
  DWORD ignored = 0;
  // A size of zero means either no version information or a failed call; both end in the same
  // error.
  const DWORD size = ::GetFileVersionInfoSizeA(path.Bytes().c_str(), &ignored);
  if (size == 0) Fail("The file has no version information" + ErrorSuffix(::GetLastError()));
  std::vector<char> buffer(size, '\0');
  if (!::GetFileVersionInfoA(path.Bytes().c_str(), 0, size, buffer.data())) {
    Fail("The file's version information cannot be read" + ErrorSuffix(::GetLastError()));
  }
  return buffer;
}

// The first pair of "\VarFileInfo\Translation" as "LLLLCCCC", empty when the list is absent
// or empty.
std::u16string FirstTranslation(std::vector<char>& resource) {
  void* value = nullptr;
  UINT length = 0;
  // At least four bytes are needed for one pair: a language word and a code-page word, each two
  // bytes little-endian.
  if (!::VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      value == nullptr || length < 4) {
    return std::u16string();
  }
  const auto* pair = static_cast<const unsigned char*>(value);
  // For example, bytes 09 04 B0 04 give language 0x0409 and code page 0x04B0, formatted as
  // "040904B0".
  const unsigned language = pair[0] | (pair[1] << 8);
  const unsigned code_page = pair[2] | (pair[3] << 8);
  char text[9];
  std::snprintf(text, sizeof text, "%04X%04X", language, code_page);
  // The eight ASCII characters are widened one by one into char16_t; the terminating zero is left
  // out.
  return std::u16string(text, text + 8);
}

class WindowsVersionInfo final : public TFileVersionInfo {
 public:
  explicit WindowsVersionInfo(ByteString own_path) : own_path_(std::move(own_path)) {}

  void SetFileName(const ByteString& path) override { path_ = path; }

  void ReadFileInfo() override {
    entries_.clear();
    // An empty own path never matches, so every file then goes through GetFileVersionInfoA; the
    // comparison is exact on the bytes.
    const bool own = !own_path_.Empty() && path_ == own_path_;
    // A throw here leaves entries_ empty, because it was cleared first, so Value then answers from
    // no entries.
    std::vector<char> resource = own ? ReadOwnResource() : ReadFileResource(path_);
    const std::vector<VersionStringTable> tables =
        ReadVersionStringTables(std::string_view(resource.data(), resource.size()));
    // The resource is parsed before the translation is queried; FirstTranslation takes the buffer
    // non-const because VerQueryValueW requires a writable block.
    entries_ = ChooseVersionEntries(tables, FirstTranslation(resource));
  }

  ByteString Value(const ByteString& key) const override { return FindEntryValue(entries_, key); }

 private:
  ByteString own_path_;
  ByteString path_;
  std::vector<ByteString> entries_;
};

}  // namespace

std::unique_ptr<TFileVersionInfo> MakeWindowsVersionInfo(const ByteString& own_path) {
  return std::make_unique<WindowsVersionInfo>(own_path);
}

}  // namespace keyloom

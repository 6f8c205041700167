/*
 * Maps the ANSI and OEM tags to numeric pages through the CodePageSystem in force, handles UTF-8
 * in-house and hands every other page to that system. A ScopedCodePages guard installs a system
 * and restores the previous one when it ends, so guards must end innermost first. Until a guard is
 * in force, both tags resolve to UTF-8.
 */
#include "bytestring/CodePage.h"

#include "bytestring/Utf8.h"

namespace keyloom {
namespace {

// A byte that begins no complete sequence (length 0) becomes a one-byte piece so that the loop
// always advances: "\xC3x" splits into "\xC3" and "x".
std::vector<std::string_view> SplitUtf8(std::string_view bytes) {
  std::vector<std::string_view> pieces;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = Utf8CharacterLength(bytes.substr(i));
    const std::size_t taken = length == 0 ? 1 : length;
    pieces.push_back(bytes.substr(i, taken));
    i += taken;
  }
  return pieces;
}

// In force outside every guard: every tag is UTF-8, so nothing is ever handed to Decode or
// Encode.
class Utf8Only final : public CodePageSystem {
 public:
  CodePage AnsiCodePage() const override { return kUtf8CodePage; }
  CodePage OemCodePage() const override { return kUtf8CodePage; }
  std::u16string Decode(std::string_view bytes, CodePage) const override {
    return Utf8ToUtf16(bytes);
  }
  std::string Encode(std::u16string_view text, CodePage) const override {
    return Utf16ToUtf8(text);
  }
  std::vector<std::string_view> SplitCharacters(std::string_view bytes, CodePage) const override {
    return SplitUtf8(bytes);
  }
};

const Utf8Only kUtf8Only;
// Every conversion reads this pointer, and only the guards change it.
const CodePageSystem* installed = &kUtf8Only;

}  // namespace

ScopedCodePages::ScopedCodePages(const CodePageSystem& system) : previous_(installed) {
  installed = &system;
}

ScopedCodePages::~ScopedCodePages() {
  installed = previous_;
}

// Other tags are already numeric pages and pass through, so 65001 stays 65001.
CodePage ResolveCodePage(CodePage tag) {
  if (tag == kAnsiCodePage) return installed->AnsiCodePage();
  if (tag == kOemCodePage) return installed->OemCodePage();
  return tag;
}

std::u16string DecodeToUtf16(std::string_view bytes, CodePage tag) {
  const CodePage page = ResolveCodePage(tag);
  // UTF-8 never reaches the installed system, which is why its Decode and Encode are only asked
  // about other pages.
  if (page == kUtf8CodePage) return Utf8ToUtf16(bytes);
  return installed->Decode(bytes, page);
}

std::string EncodeFromUtf16(std::u16string_view text, CodePage tag) {
  const CodePage page = ResolveCodePage(tag);
  if (page == kUtf8CodePage) return Utf16ToUtf8(text);
  return installed->Encode(text, page);
}

std::vector<std::string_view> SplitCharacters(std::string_view bytes, CodePage tag) {
  const CodePage page = ResolveCodePage(tag);
  if (page == kUtf8CodePage) return SplitUtf8(bytes);
  return installed->SplitCharacters(bytes, page);
}

std::string ConvertBytes(std::string_view bytes, CodePage from, CodePage to) {
  // Comparing resolved pages lets bytes under the ANSI tag pass untouched to 65001 when ANSI means
  // UTF-8; a trip through UTF-16 would turn ill-formed bytes into U+FFFD.
  if (ResolveCodePage(from) == ResolveCodePage(to)) return std::string(bytes);
  return EncodeFromUtf16(DecodeToUtf16(bytes, from), to);
}

}  // namespace keyloom

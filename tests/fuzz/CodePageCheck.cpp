// The real code-page layer on arbitrary text: the POSIX conversions through iconv (and UTF-8
// in-house) for a table of character sets, in and out, and the reading of Windows version
// resources with the one entry rule of every reader, which builds here too.
#include <iconv.h>

#include <cerrno>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytestring/Utf8.h"
#include "platform/FileVersionInfo.h"
#include "platform/VersionTables.h"
#include "platform/posix/PosixCodePages.h"
#include "platform/windows/VersionResource.h"
#include "tests/fuzz/FuzzChecks.h"

namespace keyloom::fuzz {
namespace {

constexpr std::size_t kMaxInput = 16384;

struct Charset {
  const char* name;
  bool single_byte;  // every byte is one character, and every character one byte
};

// UTF-8 (converted in-house), two single-byte sets with Windows numbers, a multi-byte set with
// one, and GB18030, which has none and so converts through a page of the layer's own.
constexpr Charset kCharsets[] = {
    {"UTF-8", false}, {"ISO-8859-1", true}, {"EUC-JP", false}, {"GB18030", false}, {"KOI8-R", true},
};

std::string Hex(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) {
    static const char* digits = "0123456789ABCDEF";
    out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 15];
  }
  return out;
}

bool WellFormed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

// UTF-8 to UTF-16 by iconv, or nothing when the input is not entirely valid UTF-8.
std::optional<std::u16string> StrictIconvUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string wide(bytes.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out = wide.data();
  std::size_t out_left = wide.size();
  const std::size_t rc = iconv(cd, &in, &in_left, &out, &out_left);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  std::u16string text((wide.size() - out_left) / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(wide[2 * i]) |
                                    (static_cast<unsigned char>(wide[2 * i + 1]) << 8));
  }
  return text;
}

// Bytes in: decoding gives well-formed UTF-16 that survives encoding and decoding again (a
// U+FFFD of undecodable input may come back as "?", where the set cannot hold it); a
// single-byte set gives one character per byte and its bytes back.
std::string CheckBytesIn(const Charset& set, std::string_view bytes) {
  const std::u16string text = DecodeToUtf16(bytes, kAnsiCodePage);
  if (!WellFormed(text)) return std::string(set.name) + ": decoding gave" + Hex(text);
  const std::string encoded = EncodeFromUtf16(text, kAnsiCodePage);
  const std::u16string again = DecodeToUtf16(encoded, kAnsiCodePage);
  bool same = again.size() == text.size();
  for (std::size_t i = 0; same && i < text.size(); ++i) {
    same = again[i] == text[i] || (text[i] == 0xFFFD && again[i] == u'?');
  }
  if (!same) {
    return std::string(set.name) + ": decoded" + Hex(text) + ", after a round trip" + Hex(again);
  }
  if (set.single_byte && (text.size() != bytes.size() || encoded != bytes)) {
    return std::string(set.name) + ": a single-byte set changed the bytes";
  }
  if (ResolveCodePage(kAnsiCodePage) == kUtf8CodePage) {
    if (const std::optional<std::u16string> reference = StrictIconvUtf8(bytes);
        reference && *reference != text) {
      return "valid UTF-8 decoded as" + Hex(text) + ", iconv gives" + Hex(*reference);
    }
  }
  return {};
}

// UTF-16 units out, lone surrogates and all: the bytes decode again to well-formed text and
// encode to themselves; a single-byte set writes one byte for each unit.
std::string CheckUnitsOut(const Charset& set, std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  const std::string encoded = EncodeFromUtf16(units, kAnsiCodePage);
  if (set.single_byte && encoded.size() != units.size()) {
    return std::string(set.name) + ": " + std::to_string(units.size()) + " units gave " +
           std::to_string(encoded.size()) + " bytes";
  }
  const std::u16string decoded = DecodeToUtf16(encoded, kAnsiCodePage);
  if (!WellFormed(decoded)) return std::string(set.name) + ": encoding gave" + Hex(decoded);
  if (EncodeFromUtf16(decoded, kAnsiCodePage) != encoded) {
    return std::string(set.name) + ": encoded bytes do not encode to themselves";
  }
  return {};
}

// A Windows version resource: it is read or refused with EVersionInfoError, and every entry
// handed out is a prefix of its whole key=value, at most 255 UTF-16 units and no shorter
// than 254 when it was cut.
std::string CheckVersionResource(std::string_view bytes) {
  std::vector<VersionStringTable> tables;
  try {
    tables = ReadVersionStringTables(bytes);
  } catch (const EVersionInfoError&) {
    return {};
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    std::vector<VersionStringTable> one = {tables[t]};
    const std::vector<ByteString> entries = ChooseVersionEntries(one, tables[t].name);
    if (entries.size() != tables[t].entries.size()) return "entries went missing";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& [key, value] = tables[t].entries[i];
      const std::u16string whole = Utf8ToUtf16(Utf16ToUtf8(key + u"=" + value));
      const std::u16string cut = Utf8ToUtf16(entries[i].Bytes());
      if (cut.size() > kMaxVersionEntryUnits || whole.compare(0, cut.size(), cut) != 0 ||
          (cut.size() < whole.size() && cut.size() + 1 < kMaxVersionEntryUnits)) {
        return "entry" + Hex(whole) + " handed out as" + Hex(cut);
      }
    }
  }
  return {};
}

}  // namespace

std::string CheckCodePages(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kMaxInput) return {};
  const std::size_t index = data[0] % std::size(kCharsets);
  const Charset& set = kCharsets[index];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    {
      // Made once: each object numbers the sets without a Windows number of its own.
      static const std::vector<PosixCodePages> pages = [] {
        std::vector<PosixCodePages> all;
        for (const Charset& charset : kCharsets) {
          all.push_back(PosixCodePages::ForCharset(charset.name));
        }
        return all;
      }();
      const ScopedCodePages in_force(pages[index]);
      if (std::string failure = CheckBytesIn(set, bytes); !failure.empty()) return failure;
      if (std::string failure = CheckUnitsOut(set, bytes); !failure.empty()) return failure;
    }
    // Outside the guard every page is UTF-8, the form the entries are compared in.
    return CheckVersionResource(bytes);
  } catch (const std::exception& error) {
    return std::string("an error escaped the conversions: ") + error.what();
  }
}

}  // namespace keyloom::fuzz

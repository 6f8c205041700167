/*
 * Converts between text and the byte arrays engines hash, formats digests as hex or Base64, and
 * copies word arrays into a chosen byte order. TextToBytes and BytesToText go through UTF-16 with
 * a TextEncoding that must not be null; the built-in UTF-8 encoding is one shared object,
 * recognised by its address. The four Copy functions share CopyWords, which swaps bytes only when
 * the wanted order differs from the host's.
 */
#include "digest/Converters.h"

#include <cstring>

#include "bytestring/CodePage.h"
#include "bytestring/Utf8.h"
#include "digest/HashExceptions.h"
#include "digest/WordOps.h"

namespace keyloom {

namespace {

class Utf8TextEncoding final : public TextEncoding {
 public:
  THashBytes GetBytes(std::u16string_view text) const override {
    const std::string utf8 = Utf16ToUtf8(text);
    return THashBytes(utf8.begin(), utf8.end());
  }
  std::u16string GetString(const std::uint8_t* bytes, std::size_t count) const override {
    // Ill-formed UTF-8 becomes U+FFFD replacements instead of failing.
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), count));
  }
};

void RequireEncoding(const TextEncoding* encoding) {
  // Each text conversion calls this first, so a null encoding raises a hash exception before any
  // member call.
  if (encoding == nullptr) throw EArgumentNilHashException("AEncoding cannot be nil");
}

bool Aligned(const void* p, std::size_t word) {
  // Tests the base pointer alone; the word path in CopyWords also needs the indices and the length
  // to be whole words.
  return reinterpret_cast<std::uintptr_t>(p) % word == 0;
}

// Copies whole words when everything is word-aligned, swapping the bytes of each when
// `swap`; otherwise byte by byte, destination byte i going to position i XOR (word - 1)
// when `swap`.
template <typename Word>
void CopyWords(const void* source, std::size_t source_index, void* destination,
               std::size_t destination_index, std::size_t byte_count, bool swap) {
  constexpr std::size_t kWord = sizeof(Word);
  const auto* src = static_cast<const std::uint8_t*>(source);
  auto* dst = static_cast<std::uint8_t*>(destination);
  // Without a swap the byte order already matches, so one move is enough; memmove also copes with
  // overlapping ranges.
  if (!swap) {
    std::memmove(dst + destination_index, src + source_index, byte_count);
    return;
  }
  // Whole words are copied only when both buffers, both indices and the length all fall on word
  // boundaries; any misfit takes the byte loop.
  if (Aligned(source, kWord) && Aligned(destination, kWord) && source_index % kWord == 0 &&
      destination_index % kWord == 0 && byte_count % kWord == 0) {
    for (std::size_t i = 0; i < byte_count; i += kWord) {
      Word w;
      std::memcpy(&w, src + source_index + i, kWord);
      // Picks the 32- or 64-bit swap at compile time; Word is only instantiated as 4 or 8 bytes.
      if constexpr (kWord == 4) {
        w = digest_detail::SwapBytes32(w);
      } else {
        w = digest_detail::SwapBytes64(w);
      }
      std::memcpy(dst + destination_index + i, &w, kWord);
    }
    return;
  }
  // XOR with kWord - 1 mirrors the absolute destination index within its word, e.g. with 4-byte
  // words source bytes 0, 1, 2, 3 land at destination 3, 2, 1, 0.
  for (std::size_t i = 0; i < byte_count; ++i) {
    dst[(destination_index + i) ^ (kWord - 1)] = src[source_index + i];
  }
}

char HexDigit(unsigned nibble) {
  // Values 10 to 15 map to upper-case letters, e.g. 0xB gives 'B'.
  return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + (nibble - 10));
}

}  // namespace

const TextEncoding* Utf8Encoding() {
  // A function-local static: its initialisation runs once even when first uses race.
  static const Utf8TextEncoding* const instance = new Utf8TextEncoding();
  return instance;
}

THashBytes TextToBytes(const ByteString& text, const TextEncoding* encoding) {
  RequireEncoding(encoding);
  // 7-bit text reads alike in every code page and is its own UTF-8 form, so the round trip
  // through UTF-16 can be skipped; every generated password and hash text is of that kind.
  const std::string_view bytes = text.View();
  // Only this exact built-in object takes the shortcut; any other UTF-8 TextEncoding goes the
  // general way.
  if (encoding == Utf8Encoding() && IsSevenBit(bytes)) {
    return THashBytes(bytes.begin(), bytes.end());
  }
  return encoding->GetBytes(text.ToUtf16());
}

ByteString BytesToText(const THashBytes& bytes, const TextEncoding* encoding) {
  RequireEncoding(encoding);
  // Decodes with the chosen encoding into UTF-16, then stores the text as ANSI code page bytes, so
  // the result depends on that code page.
  const std::u16string text = encoding->GetString(bytes.data(), bytes.size());
  return ByteString(EncodeFromUtf16(text, kAnsiCodePage), kAnsiCodePage);
}

ByteString DashedHex(const THashBytes& bytes) {
  std::string out;
  // Two digits per byte plus a dash between bytes, so three per byte is an upper bound, e.g.
  // {0xAB, 0x01} gives "AB-01".
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += '-';
    out += HexDigit(bytes[i] >> 4);
    out += HexDigit(bytes[i] & 0x0F);
  }
  return ByteString(std::move(out), kAnsiCodePage);
}

ByteString BytesToHex(const THashBytes& bytes, bool grouped) {
  ByteString dashed = UpperAscii(DashedHex(bytes));
  // One byte has no dash, so its dashed form is already plain; grouped output keeps the dashes,
  // otherwise they are stripped, e.g. "AB-01" becomes "AB01".
  if (bytes.size() == 1 || grouped) return dashed;
  std::string plain;
  plain.reserve(bytes.size() * 2);
  for (char c : dashed.View()) {
    if (c != '-') plain += c;
  }
  return ByteString(std::move(plain), kAnsiCodePage);
}

void CopyBigEndian32(const void* source, std::size_t source_index, void* destination,
                     std::size_t destination_index, std::size_t byte_count) {
  // Big-endian words need a swap exactly when the host is little-endian.
  CopyWords<std::uint32_t>(source, source_index, destination, destination_index, byte_count,
                           digest_detail::kLittleEndianHost);
}

void CopyLittleEndian32(const void* source, std::size_t source_index, void* destination,
                        std::size_t destination_index, std::size_t byte_count) {
  // Little-endian words need a swap only on a big-endian host.
  CopyWords<std::uint32_t>(source, source_index, destination, destination_index, byte_count,
                           !digest_detail::kLittleEndianHost);
}

void CopyBigEndian64(const void* source, std::size_t source_index, void* destination,
                     std::size_t destination_index, std::size_t byte_count) {
  CopyWords<std::uint64_t>(source, source_index, destination, destination_index, byte_count,
                           digest_detail::kLittleEndianHost);
}

void CopyLittleEndian64(const void* source, std::size_t source_index, void* destination,
                        std::size_t destination_index, std::size_t byte_count) {
  CopyWords<std::uint64_t>(source, source_index, destination, destination_index, byte_count,
                           !digest_detail::kLittleEndianHost);
}

std::string Base64Encode(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes yields four characters, padding included, e.g. 4 bytes
  // reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Each full 3-byte group packs into 24 bits and splits into four 6-bit alphabet indices.
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                            (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                            static_cast<std::uint8_t>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two leftover bytes are padded with zero bits and '=': "M" gives "TQ==", "Ma" gives
  // "TWE=".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace keyloom

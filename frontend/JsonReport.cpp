#include "frontend/JsonReport.h"

#include "bytestring/Utf8.h"

namespace keyloom {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnitEscape(std::string& json, char16_t unit) {
  json += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) json += kHexDigits[(unit >> shift) & 0xF];
}

}  // namespace

std::string JsonString(const ByteString& text) {
  // 7-bit text is its own UTF-8 form in every code page, as the hash takes it: no conversion is
  // opened for it, so a set whose conversion is unavailable gives no notice for ASCII output.
  // UTF-16 units are what \u escapes name, so a character beyond the BMP arrives as its pair.
  const std::string_view bytes = text.View();
  const std::u16string units = IsSevenBit(bytes)
                                   ? std::u16string(bytes.begin(), bytes.end())
                                   : Utf8ToUtf16(text.ConvertedTo(kUtf8CodePage).View());
  std::string json = "\"";
  json.reserve(units.size() + 2);
  for (const char16_t unit : units) {
    if (unit == u'"' || unit == u'\\') {
      json += '\\';
      json += static_cast<char>(unit);
    } else if (unit < 0x20 || unit >= 0x7F) {
      AppendUnitEscape(json, unit);
    } else {
      json += static_cast<char>(unit);
    }
  }
  json += '"';
  return json;
}

std::string JsonBits(double bits) {
  // Hundredths as an integer: exact decimal digits, and no floating-point formatting code.
  const long long hundredths = bits > 0 ? static_cast<long long>(bits * 100.0 + 0.5) : 0;
  std::string text = DecimalText(hundredths / 100).Bytes();
  const long long fraction = hundredths % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    // 119.10 as 119.1.
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

void ShowJsonReport(TextWriter& out, const RunSettings& s, const RunResults& r,
                    std::span<const ShownText> shown, std::span<const double> bits) {
  std::string json = "{\"length\":";
  json += DecimalText(s.PwdLength).Bytes();
  json += ",\"algorithm\":" + JsonString(s.HashName);
  json += s.SystemRandomOn ? ",\"source\":\"system\"" : ",\"source\":\"process-id\"";
  json += ",\"texts\":[";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TextKindRow& row = RowOf(shown[i].kind);
    if (i > 0) json += ',';
    json += "{\"kind\":\"";
    json += row.json_name;
    json += "\",\"text\":" + JsonString(r.*row.text);
    if (shown[i].hashed) {
      // The hash text without its brackets.
      const std::string_view hash = (r.*row.hash).View();
      json += ",\"hash\":\"";
      json += hash.substr(1, hash.size() - 2);
      json += '"';
    }
    json += ",\"bits\":" + JsonBits(bits[static_cast<std::size_t>(shown[i].kind)]);
    json += '}';
  }
  json += "]}";
  out.Line(ByteString(std::move(json), kAnsiCodePage));
}

}  // namespace keyloom

#include "platform/UnhandledReport.h"

#include <cstdio>

namespace keyloom {
namespace {

// Room for a line of the report: an address, or a kind and a message cut to fit.
constexpr std::size_t kLineRoom = 512;

void WriteLine(TextWriter& err, const char* format, std::string_view a, std::string_view b) {
  char line[kLineRoom];
  const std::string& end = err.LineEnd();
  const int room = static_cast<int>(kLineRoom - end.size() - 1);
  int n = std::snprintf(line, static_cast<std::size_t>(room) + 1, format,
                        static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
  if (n < 0) return;
  if (n > room) n = room;
  err.WriteRaw(std::string_view(line, static_cast<std::size_t>(n)));
  err.WriteRaw(end);
}

// "$" and the address in upper-case hexadecimal, as wide as a pointer.
std::string_view AddressText(std::uintptr_t address, char (&text)[2 + 2 * sizeof(std::uintptr_t)]) {
  const int n = std::snprintf(text, sizeof text, "$%0*llX", static_cast<int>(2 * sizeof address),
                              static_cast<unsigned long long>(address));
  return std::string_view(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

void WriteUnhandledReport(TextWriter& err, std::string_view kind, std::string_view message,
                          const std::uintptr_t* chain, std::size_t length) noexcept {
  try {
    char text[2 + 2 * sizeof(std::uintptr_t)];
    WriteLine(err, "An unhandled exception occurred at %.*s%.*s",
              AddressText(length > 0 ? chain[0] : 0, text), ":");
    WriteLine(err, "%.*s: %.*s", kind, message);
    for (std::size_t i = 0; i < length; ++i) {
      WriteLine(err, "  %.*s%.*s", AddressText(chain[i], text), "");
    }
  } catch (...) {
  }
}

}  // namespace keyloom

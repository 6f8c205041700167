#include "generation/Passwords.h"

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generation/RandomSource.h"

namespace keyloom {
namespace {

constexpr int kSimpleFirst = 48;   // "0"
constexpr int kSimpleCount = 75;   // "0".."z"
constexpr int kComplexFirst = 33;  // "!"
constexpr int kComplexCount = 94;  // "!".."~"

bool IsSimpleChar(int c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A password of `length` bytes drawn as first + RandomBelow(count), one word per draw, each
// kept when `keep` accepts it. Every candidate is 7-bit, which reads alike in every code page,
// so the bytes go in as drawn. The words are read straight from the source's pending words.
template <typename Keep>
ByteString DrawKept(std::int32_t length, int first, std::int32_t count, Keep keep) {
  if (length <= 0) return ByteString(std::string(), kAnsiCodePage);
  RandomSource& random = TheRandomSource();
  const auto size = static_cast<std::size_t>(length);
  std::string bytes(size, '\0');
  char* const out = bytes.data();
  std::size_t accepted = 0;
  while (accepted < size) {
    const std::span<const std::uint32_t> words = random.PendingWords();
    std::size_t used = 0;
    while (used < words.size() && accepted < size) {
      const int c = first + ScaleBelow(count, words[used++]);
      if (keep(c)) out[accepted++] = static_cast<char>(c);
    }
    random.ConsumeWords(used);
  }
  return ByteString(std::move(bytes), kAnsiCodePage);
}

// Which bytes an exclusion set names, for a test per draw that does not depend on its size.
std::array<bool, 256> ExcludedBytes(const ByteString& exclusion_set) {
  std::array<bool, 256> excluded{};
  for (char c : exclusion_set.View()) excluded[static_cast<unsigned char>(c)] = true;
  return excluded;
}

// The custom pool: A-Z, 0-9, the set, a-z, 0-9, the set. Each character of the set, in the
// password's code page (that of `set`), is one entry however many bytes it takes, so that a
// password holds whole characters only. The entries point into `set` and into constants.
std::vector<std::string_view> CustomPoolOf(const ByteString& set) {
  const std::vector<std::string_view> included = SplitCharacters(set.View(), kAnsiCodePage);
  std::vector<std::string_view> pool;
  pool.reserve(72 + 2 * included.size());
  const auto add_each = [&pool](std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) pool.push_back(letters.substr(i, 1));
  };
  for (int half = 0; half < 2; ++half) {
    add_each(half == 0 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "abcdefghijklmnopqrstuvwxyz");
    add_each("0123456789");
    pool.insert(pool.end(), included.begin(), included.end());
  }
  return pool;
}

}  // namespace

ByteString DefaultExclusionSet() {
  return ByteString("<>\"^'%&`|");
}
ByteString ExtendedExclusionSet() {
  return ByteString("<>\"^'%&`|!()");
}

ByteString MakeSimplePassword(std::int32_t length) {
  return DrawKept(length, kSimpleFirst, kSimpleCount, IsSimpleChar);
}

bool LeavesComplexCandidates(const ByteString& exclusion_set) {
  const std::array<bool, 256> excluded = ExcludedBytes(exclusion_set);
  for (int c = kComplexFirst; c < kComplexFirst + kComplexCount; ++c) {
    if (!excluded[static_cast<std::size_t>(c)]) return true;
  }
  return false;
}

ByteString MakeComplexPassword(std::int32_t length, const ByteString& exclusion_set) {
  // A set that excludes every candidate would never let the loop end.
  if (length <= 0 || !LeavesComplexCandidates(exclusion_set)) {
    return ByteString(std::string(), kAnsiCodePage);
  }
  const std::array<bool, 256> excluded = ExcludedBytes(exclusion_set);
  return DrawKept(length, kComplexFirst, kComplexCount,
                  [&excluded](int c) { return !excluded[static_cast<std::size_t>(c)]; });
}

ByteString MakeCustomPassword(std::int32_t length, const ByteString& inclusion_set) {
  if (length <= 0) return ByteString(std::string(), kAnsiCodePage);
  const ByteString set = inclusion_set.ConvertedTo(kAnsiCodePage);
  const std::vector<std::string_view> pool = CustomPoolOf(set);

  std::string password;
  password.reserve(static_cast<std::size_t>(length));
  RandomSource& random = TheRandomSource();
  const auto pool_length = static_cast<std::int32_t>(pool.size());
  for (std::int32_t i = 0; i < length; ++i) {
    password += pool[static_cast<std::size_t>(random.RandomBelow(pool_length))];
  }
  return ByteString(std::move(password), kAnsiCodePage);
}

std::vector<std::string> SimplePlaces() {
  std::vector<std::string> places;
  for (int c = kSimpleFirst; c < kSimpleFirst + kSimpleCount; ++c) {
    if (IsSimpleChar(c)) places.emplace_back(1, static_cast<char>(c));
  }
  return places;
}

std::vector<std::string> ComplexPlaces(const ByteString& exclusion_set) {
  const std::array<bool, 256> excluded = ExcludedBytes(exclusion_set);
  std::vector<std::string> places;
  for (int c = kComplexFirst; c < kComplexFirst + kComplexCount; ++c) {
    if (!excluded[static_cast<std::size_t>(c)]) places.emplace_back(1, static_cast<char>(c));
  }
  return places;
}

std::vector<std::string> CustomPlaces(const ByteString& inclusion_set) {
  const ByteString set = inclusion_set.ConvertedTo(kAnsiCodePage);
  const std::vector<std::string_view> pool = CustomPoolOf(set);
  return std::vector<std::string>(pool.begin(), pool.end());
}

}  // namespace keyloom

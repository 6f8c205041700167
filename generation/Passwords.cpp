#include "generation/Passwords.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/RandomSource.h"

namespace keyloom {
namespace {

constexpr int kSimpleFirst = 48;   // "0"
constexpr int kSimpleCount = 75;   // "0".."z"
constexpr int kComplexFirst = 33;  // "!"
constexpr int kComplexCount = 94;  // "!".."~"

constexpr std::string_view kLookAlikes = "0ODQ1lI5S2Z8B6G|`'\",.;:";

bool IsSimpleChar(int c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A pool drawn with rejection: a draw gives first + RandomBelow(count), kept where `kept` says.
// `first` and `count` are those of the simple or of the complex candidates.
struct RejectionPool {
  int first = 0;
  std::int32_t count = 0;
  std::array<bool, 256> kept{};
};

// Whether the pool keeps any candidate.
bool KeepsAny(const RejectionPool& pool) {
  for (int c = pool.first; c < pool.first + pool.count; ++c) {
    if (pool.kept[static_cast<std::size_t>(c)]) return true;
  }
  return false;
}

RejectionPool SimplePool(bool no_look_alikes) {
  RejectionPool pool{kSimpleFirst, kSimpleCount, {}};
  for (int c = kSimpleFirst; c < kSimpleFirst + kSimpleCount; ++c) {
    pool.kept[static_cast<std::size_t>(c)] = IsSimpleChar(c);
  }
  if (no_look_alikes) {
    for (char c : kLookAlikes) {
      const auto byte = static_cast<unsigned char>(c);
      pool.kept[byte] = false;
      // The case variants turn every letter into its other case.
      const CharClass c_class = ClassOfByte(byte);
      if (c_class == kUpperClass || c_class == kLowerClass) pool.kept[byte ^ 0x20u] = false;
    }
  }
  return pool;
}

RejectionPool ComplexPool(const ByteString& exclusion_set, bool no_look_alikes) {
  RejectionPool pool{kComplexFirst, kComplexCount, {}};
  for (int c = kComplexFirst; c < kComplexFirst + kComplexCount; ++c) {
    pool.kept[static_cast<std::size_t>(c)] = true;
  }
  // Bytes outside the candidates are never drawn, so marking them changes nothing.
  for (char c : exclusion_set.View()) pool.kept[static_cast<unsigned char>(c)] = false;
  if (no_look_alikes) {
    for (char c : kLookAlikes) pool.kept[static_cast<unsigned char>(c)] = false;
  }
  return pool;
}

PoolClasses ClassesOf(const RejectionPool& pool) {
  PoolClasses classes;
  for (int c = pool.first; c < pool.first + pool.count; ++c) {
    if (pool.kept[static_cast<std::size_t>(c)]) {
      classes.Add(ClassOfByte(static_cast<unsigned char>(c)), 1);
    }
  }
  return classes;
}

// The classes a password of `length` must hold under `rules`: none when it is too short to
// hold one of each.
ClassMask RequiredClasses(DrawRules rules, std::int32_t length) {
  return length < ClassCount(rules.EveryClass) ? 0 : rules.EveryClass;
}

ClassMask ClassesIn(std::string_view text) {
  ClassMask mask = 0;
  for (char c : text) mask |= 1u << ClassOfByte(static_cast<unsigned char>(c));
  return mask;
}

// Fills `out` with bytes drawn as first + RandomBelow(count), one word per draw, each kept
// when the pool keeps it. Every candidate is 7-bit, which reads alike in every code page, so
// the bytes go in as drawn. The words are read straight from the source's pending words.
// The first candidate and their count are constants of each instance, as every word drawn
// passes through here.
template <int First, std::int32_t Count>
void FillKept(std::span<char> out, const std::array<bool, 256>& kept) {
  RandomSource& random = TheRandomSource();
  std::size_t accepted = 0;
  while (accepted < out.size()) {
    const std::span<const std::uint32_t> words = random.PendingWords();
    std::size_t used = 0;
    while (used < words.size() && accepted < out.size()) {
      const int c = First + ScaleBelow(Count, words[used++]);
      if (kept[static_cast<std::size_t>(c)]) out[accepted++] = static_cast<char>(c);
    }
    random.ConsumeWords(used);
  }
}

void FillKept(std::span<char> out, const RejectionPool& pool) {
  if (pool.first == kSimpleFirst) {
    FillKept<kSimpleFirst, kSimpleCount>(out, pool.kept);
  } else {
    FillKept<kComplexFirst, kComplexCount>(out, pool.kept);
  }
}

// Fills `out` with members[RandomBelow(members.size())], one word per byte.
void FillFrom(std::span<char> out, std::string_view members) {
  RandomSource& random = TheRandomSource();
  const auto size = static_cast<std::int32_t>(members.size());
  std::size_t filled = 0;
  while (filled < out.size()) {
    const std::span<const std::uint32_t> words = random.PendingWords();
    const std::size_t used = std::min(words.size(), out.size() - filled);
    for (std::size_t i = 0; i < used; ++i) {
      out[filled++] = members[static_cast<std::size_t>(ScaleBelow(size, words[i]))];
    }
    random.ConsumeWords(used);
  }
}

// Without look-alikes to leave out, a password is drawn from every candidate and an excluded
// one discarded, as ever. When -k leaves them out, it is drawn straight from the candidates
// the pool keeps, in code order, one word per character: -k is new, so no earlier run's
// draws are at stake, and a pool that discards a third of its draws would otherwise double
// the words a password under -k and -y takes. Either way every kept candidate is as likely as
// any other.
ByteString DrawWithRejection(std::int32_t length, const RejectionPool& pool, DrawRules rules) {
  if (length <= 0) return ByteString(std::string(), kAnsiCodePage);
  std::array<char, 256> kept_members;  // NOLINT: filled below before it is read
  std::size_t member_count = 0;
  if (rules.NoLookAlikes) {
    for (int c = pool.first; c < pool.first + pool.count; ++c) {
      if (pool.kept[static_cast<std::size_t>(c)]) {
        kept_members[member_count++] = static_cast<char>(c);
      }
    }
  }
  const std::string_view members(kept_members.data(), member_count);
  const ClassMask required = RequiredClasses(rules, length);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  do {
    if (rules.NoLookAlikes) {
      FillFrom(bytes, members);
    } else {
      FillKept(bytes, pool);
    }
  } while (required != 0 && ClassesIn(bytes) != required);
  return ByteString(std::move(bytes), kAnsiCodePage);
}

// The entries of the custom pool: A-Z, 0-9, the inclusion set, a-z, 0-9, the inclusion set,
// less the one-byte look-alikes when they are left out. Each character of the set, in the
// password's code page, is one entry however many bytes it takes, so that a password holds
// whole characters only.
class CustomPool {
 public:
  CustomPool(const ByteString& inclusion_set, bool no_look_alikes)
      : set_(inclusion_set.ConvertedTo(kAnsiCodePage)) {
    const std::vector<std::string_view> included = SplitCharacters(set_.View(), kAnsiCodePage);
    entries_.reserve(72 + 2 * included.size());
    const auto add = [this, no_look_alikes](std::string_view entry) {
      if (no_look_alikes && entry.size() == 1 && kLookAlikes.find(entry[0]) != kLookAlikes.npos) {
        return;
      }
      entries_.push_back(entry);
    };
    for (int half = 0; half < 2; ++half) {
      const std::string_view letters =
          half == 0 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "abcdefghijklmnopqrstuvwxyz";
      for (std::size_t i = 0; i < letters.size(); ++i) add(letters.substr(i, 1));
      const std::string_view digits = "0123456789";
      for (std::size_t i = 0; i < digits.size(); ++i) add(digits.substr(i, 1));
      for (std::string_view entry : included) add(entry);
    }
  }
  CustomPool(const CustomPool&) = delete;
  CustomPool& operator=(const CustomPool&) = delete;

  const std::vector<std::string_view>& Entries() const { return entries_; }
  static CharClass ClassOf(std::string_view entry) {
    return entry.size() == 1 ? ClassOfByte(static_cast<unsigned char>(entry[0])) : kOtherClass;
  }

 private:
  ByteString set_;  // the entries point into it
  std::vector<std::string_view> entries_;
};

}  // namespace

ByteString DefaultExclusionSet() {
  return ByteString("<>\"^'%&`|");
}
ByteString ExtendedExclusionSet() {
  return ByteString("<>\"^'%&`|!()");
}
ByteString LookAlikeSet() {
  return ByteString(std::string(kLookAlikes), kAnsiCodePage);
}

ByteString MakeSimplePassword(std::int32_t length, DrawRules rules) {
  return DrawWithRejection(length, SimplePool(rules.NoLookAlikes), rules);
}

bool LeavesComplexCandidates(const ByteString& exclusion_set, bool no_look_alikes) {
  return KeepsAny(ComplexPool(exclusion_set, no_look_alikes));
}

ByteString MakeComplexPassword(std::int32_t length, const ByteString& exclusion_set,
                               DrawRules rules) {
  const RejectionPool pool = ComplexPool(exclusion_set, rules.NoLookAlikes);
  // A pool with no candidate would never let the draw end.
  if (!KeepsAny(pool)) return ByteString(std::string(), kAnsiCodePage);
  return DrawWithRejection(length, pool, rules);
}

ByteString MakeCustomPassword(std::int32_t length, const ByteString& inclusion_set,
                              DrawRules rules) {
  if (length <= 0) return ByteString(std::string(), kAnsiCodePage);
  const CustomPool pool(inclusion_set, rules.NoLookAlikes);
  const std::vector<std::string_view>& entries = pool.Entries();
  const ClassMask required = RequiredClasses(rules, length);
  // The class of each entry, to tell which classes a password drawn holds.
  std::vector<CharClass> classes;
  if (required != 0) {
    for (std::string_view entry : entries) classes.push_back(CustomPool::ClassOf(entry));
  }

  std::string password;
  password.reserve(static_cast<std::size_t>(length));
  RandomSource& random = TheRandomSource();
  const auto pool_length = static_cast<std::int32_t>(entries.size());
  ClassMask seen = 0;
  do {
    password.clear();
    seen = 0;
    for (std::int32_t i = 0; i < length; ++i) {
      const auto r = static_cast<std::size_t>(random.RandomBelow(pool_length));
      password += entries[r];
      if (required != 0) seen |= 1u << classes[r];
    }
  } while (seen != required);
  return ByteString(std::move(password), kAnsiCodePage);
}

PoolClasses SimplePoolClasses(bool no_look_alikes) {
  return ClassesOf(SimplePool(no_look_alikes));
}

PoolClasses ComplexPoolClasses(const ByteString& exclusion_set, bool no_look_alikes) {
  return ClassesOf(ComplexPool(exclusion_set, no_look_alikes));
}

PoolClasses CustomPoolClasses(const ByteString& inclusion_set, bool no_look_alikes) {
  const CustomPool pool(inclusion_set, no_look_alikes);
  // A character that stands in several entries is drawn that many times as often.
  std::map<std::string_view, std::int64_t> weights;
  for (std::string_view entry : pool.Entries()) ++weights[entry];
  PoolClasses classes;
  for (const auto& [entry, weight] : weights) classes.Add(CustomPool::ClassOf(entry), weight);
  return classes;
}

}  // namespace keyloom

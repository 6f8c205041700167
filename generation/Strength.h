// How strong a generated text is, in bits: log2 of the number of texts its rules can produce,
// from a description of the pool each of its draws takes one entry from.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom {

// What one draw of a text can give: each distinct outcome with its weight, the number of the
// pool's equally likely places that give it.
struct DrawPool {
  std::vector<std::uint64_t> weights;
};

// A pool of `size` outcomes, each as likely as the others.
DrawPool UniformPool(std::uint64_t size);
// A pool from its places: places that hold the same text are one outcome, their weights added
// (a digit that stands twice in the custom pool counts twice).
DrawPool PoolOfPlaces(std::span<const std::string> places);

// Shannon entropy of one draw, -sum(p log2 p): log2(size) for a uniform pool, 0 for an empty
// one.
double BitsPerDraw(const DrawPool& pool);
// A text of `draws` independent draws from `pool`.
double TextBits(std::int64_t draws, const DrawPool& pool);

// The GUID shows 32 hexadecimal digits of a digest of a much longer random text.
inline constexpr double kGuidBits = 128.0;

// Every text of a run seeded from its process id follows from that id, so none can be
// stronger than log2 of the number of ids the system can give.
double SeedBits(std::uint64_t process_ids);
double CappedBySeed(double bits, double seed_bits);

}  // namespace keyloom

#include "generation/Strength.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace keyloom {

DrawPool UniformPool(std::uint64_t size) {
  return DrawPool{std::vector<std::uint64_t>(static_cast<std::size_t>(size), 1)};
}

DrawPool PoolOfPlaces(std::span<const std::string> places) {
  std::map<std::string_view, std::uint64_t> weights;
  for (const std::string& place : places) ++weights[place];
  DrawPool pool;
  pool.weights.reserve(weights.size());
  for (const auto& [outcome, weight] : weights) pool.weights.push_back(weight);
  return pool;
}

double BitsPerDraw(const DrawPool& pool) {
  double total = 0;
  for (std::uint64_t w : pool.weights) total += static_cast<double>(w);
  if (total <= 0) return 0;
  double bits = 0;
  for (std::uint64_t w : pool.weights) {
    if (w == 0) continue;
    const double p = static_cast<double>(w) / total;
    bits -= p * std::log2(p);
  }
  return bits;
}

double TextBits(std::int64_t draws, const DrawPool& pool) {
  return draws <= 0 ? 0.0 : static_cast<double>(draws) * BitsPerDraw(pool);
}

double SeedBits(std::uint64_t process_ids) {
  return process_ids <= 1 ? 0.0 : std::log2(static_cast<double>(process_ids));
}

double CappedBySeed(double bits, double seed_bits) {
  return std::min(bits, seed_bits);
}

}  // namespace keyloom

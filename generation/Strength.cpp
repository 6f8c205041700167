#include "generation/Strength.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

namespace keyloom {
namespace {

// log2 of a positive, finite x, computed here: the C library's log2 lives in libm, which the
// program would otherwise load at every start for these few figures. x = m * 2^e with m in
// [1, 2); ln m = 2 atanh(z) with z = (m - 1) / (m + 1) < 1/3, whose series
// 2 (z + z^3/3 + z^5/5 + ...) is exact to double precision after 20 terms.
double Log2(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  const double z = (m - 1) / (m + 1);
  const double z2 = z * z;
  double term = z;
  double sum = 0;
  for (int k = 1; k < 40; k += 2) {
    sum += term / k;
    term *= z2;
  }
  constexpr double kLn2 = 0.6931471805599453094;
  return exponent + 2 * sum / kLn2;
}

}  // namespace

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
    bits -= p * Log2(p);
  }
  return bits;
}

double TextBits(std::int64_t draws, const DrawPool& pool) {
  return draws <= 0 ? 0.0 : static_cast<double>(draws) * BitsPerDraw(pool);
}

double SeedBits(std::uint64_t process_ids) {
  return process_ids <= 1 ? 0.0 : Log2(static_cast<double>(process_ids));
}

double CappedBySeed(double bits, double seed_bits) {
  return std::min(bits, seed_bits);
}

}  // namespace keyloom

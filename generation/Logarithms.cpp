#include "generation/Logarithms.h"

#include <bit>

namespace keyloom {
namespace {

constexpr double kLn2 = 0.6931471805599453094;

}  // namespace

// x = m * 2^e with m in [1, 2); ln m = 2 atanh(z) with z = (m - 1) / (m + 1) < 1/3, whose series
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
  return exponent + 2 * sum / kLn2;
}

// x = -n + f with n a whole number and f in [0, 1): 2^x = 2^-n * e^(f ln 2), the exponential's
// series exact to double precision after 25 terms for f ln 2 < 0.7, and 2^-n set in the
// exponent's bits.
double Exp2OfNegative(double x) {
  if (x < -1022) return 0;
  auto n = static_cast<std::int64_t>(-x);  // toward zero: -x - 1 < n <= -x
  double f = x + static_cast<double>(n);   // in (-1, 0]
  if (f < 0) {
    ++n;
    f += 1;
  }
  if (n > 1022) return 0;
  const double y = f * kLn2;
  double term = 1;
  double sum = 1;
  for (int k = 1; k < 25; ++k) {
    term *= y / k;
    sum += term;
  }
  return sum * std::bit_cast<double>(static_cast<std::uint64_t>(1023 - n) << 52);
}

double Power(double x, std::int64_t n) {
  double result = 1;
  for (; n > 0; n >>= 1) {
    if ((n & 1) != 0) result *= x;
    x *= x;
  }
  return result;
}

}  // namespace keyloom

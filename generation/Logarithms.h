// Logarithms and powers for the strength figures, computed here: the C library's live in libm,
// which the program would otherwise load at every start for these few figures.
#pragma once

#include <cstdint>

namespace keyloom {

// log2 of a positive, finite x.
double Log2(double x);
// 2^x for x of at most 0 (0 where it is below the smallest normal double).
double Exp2OfNegative(double x);
// x^n for n of at least 0, by repeated squaring.
double Power(double x, std::int64_t n);

}  // namespace keyloom

/*
 * Computes the elementary functions in double precision from basic arithmetic, square roots and
 * exact helpers such as fmod, frexp and ldexp. Each function first settles its special inputs,
 * then reduces the argument to a small range, sums a fixed-length series there and undoes the
 * reduction. Asin and acos go through atan2, and pow through log and exp. Calls between them are
 * unqualified so that they bind to this namespace: StableLibm.cpp routes the C library's names
 * back here, so a std::exp or std::sin in this code would recurse without end.
 */
#include "StableMath.h"

#include <cmath>
#include <limits>

namespace yk::stable {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi/2 and ln 2 split in a high part with trailing zero bits and the rest, so that k times the
// high part is exact for the multiples that occur (Cody and Waite).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
// Equals 1 / tan(pi/6), the constant in the shift that atanUnit applies: atan(t) = pi/6 + atan((t
// * sqrt3 - 1) / (t + sqrt3)).
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanPiOver12 = 2.67949192431122706473e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Taylor series, Horner's scheme; on the reduced ranges below the first left-out term is
// under 1e-18.
double sinSeries(double r) {
    if (std::fabs(r) < 1e-9) return r;  // sin r = r in double here; keeps the sign of -0
    const double r2 = r * r;
    double p = -1.0 / 121645100408832000.0;  // 1/19!
    p = p * r2 + 1.0 / 355687428096000.0;    // 1/17!
    p = p * r2 - 1.0 / 1307674368000.0;      // 1/15!
    p = p * r2 + 1.0 / 6227020800.0;         // 1/13!
    p = p * r2 - 1.0 / 39916800.0;           // 1/11!
    p = p * r2 + 1.0 / 362880.0;             // 1/9!
    p = p * r2 - 1.0 / 5040.0;               // 1/7!
    p = p * r2 + 1.0 / 120.0;                // 1/5!
    p = p * r2 - 1.0 / 6.0;                  // 1/3!
    return r + r * r2 * p;
}

double cosSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * r2 - 1.0 / 20922789888000.0;  // 1/16!
    p = p * r2 + 1.0 / 87178291200.0;     // 1/14!
    p = p * r2 - 1.0 / 479001600.0;       // 1/12!
    p = p * r2 + 1.0 / 3628800.0;         // 1/10!
    p = p * r2 - 1.0 / 40320.0;           // 1/8!
    p = p * r2 + 1.0 / 720.0;             // 1/6!
    p = p * r2 - 1.0 / 24.0;              // 1/4!
    p = p * r2 + 0.5;                     // 1/2!
    return 1.0 - r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more for huge x, which games do not use).
double reduce(double x, long long& quadrant) {
    const double k = std::nearbyint(x * (1.0 / kHalfPi));
    quadrant = 0;
    // Returning x untouched keeps the sign of -0; the subtraction below would turn it into +0.
    if (k == 0) return x;
    // The remainder is taken while k is still a double, because a huge k would not fit a long
    // long. fmod keeps the sign of k, hence the correction: x = -2 gives k = -1, quadrant 3 and r
    // = -0.429, and sin then returns -cos(-0.429) = -0.909.
    quadrant = static_cast<long long>(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// atan on [0, 1]: past tan(pi/12) shifted by pi/6 back into [-tan(pi/12), tan(pi/12)].
double atanUnit(double t) {
    double base = 0;
    // For t = 1 the shifted value is 0.732 / 2.732 = 0.268, whose arctangent is pi/12, and adding
    // pi/6 gives pi/4.
    if (t > kTanPiOver12) {
        base = kPi / 6.0;
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
    }
    const double t2 = t * t;
    double p = 1.0 / 29.0;
    // Coefficients alternate in sign, +1/29, -1/27 down to +1/5, -1/3. The leading t is added
    // last, outside the loop, so that its rounding is not repeated.
    for (int n = 27; n >= 3; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + p * t2;
    return base + t + t * t2 * p;
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    long long q = 0;
    const double r = reduce(x, q);
    // Adding a quarter turn maps sine to cosine and cosine to minus sine, so the quadrant picks
    // both the series and the sign.
    switch (q) {
        case 0:
            return sinSeries(r);
        case 1:
            return cosSeries(r);
        case 2:
            return -sinSeries(r);
        default:
            return -cosSeries(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    long long q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return cosSeries(r);
        case 1:
            return -sinSeries(r);
        case 2:
            return -cosSeries(r);
        default:
            return sinSeries(r);
    }
}

double tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    long long q = 0;
    const double r = reduce(x, q);
    const double s = sinSeries(r), c = cosSeries(r);
    // In an odd quadrant tan(r + pi/2) = -1 / tan(r), which swaps the two series.
    return (q % 2 == 0) ? s / c : -c / s;
}

double atan(double x) {
    if (std::isnan(x)) return x;
    const double t = std::fabs(x);
    // Large arguments use atan(t) = pi/2 - atan(1/t), so atanUnit stays within [0, 1]; infinity
    // becomes 1/t = 0 and yields pi/2.
    const double a = t > 1.0 ? kHalfPi - atanUnit(1.0 / t) : atanUnit(t);
    return std::copysign(a, x);
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    // Zeros carry a sign here: y = -0 gives -pi for a negative x (or x = -0) and -0 for a positive
    // one. This test must come before the x == 0 one, which would answer pi/2 for two zeros.
    if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    if (x == 0) return std::copysign(kHalfPi, y);
    // Two infinities would divide to NaN, so the diagonal directions are given directly.
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(std::signbit(x) ? 3.0 * kPi / 4.0 : kPi / 4.0, y);
        return std::copysign(std::signbit(x) ? kPi : 0.0, y);
    }
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    const double ax = std::fabs(x), ay = std::fabs(y);
    // The smaller over the larger keeps the quotient in [0, 1].
    double a = ay <= ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
    // The angle so far belongs to the first quadrant; x mirrors it and y gives the sign. For (-1,
    // -1) it goes from pi/4 to 3pi/4 to -3pi/4.
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

double asin(double x) {
    // Written as a negated <= so that NaN, which fails every comparison, is caught too.
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    // The product form keeps digits near |x| = 1 that 1 - x * x would lose to rounding.
    return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
    if (std::isnan(x)) return x;
    // Past these two limits the result overflows or rounds to zero. They also keep k small enough
    // for the cast to int below.
    if (x > 709.782712893384) return kInf;
    if (x < -745.2) return 0.0;
    const double k = std::nearbyint(x * (1.0 / (kLn2High + kLn2Low)));
    const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= 0.35
    double p = 1.0 / 87178291200.0;                     // 1/14!
    const double factorials[] = {6227020800.0, 479001600.0, 39916800.0, 3628800.0, 362880.0,
                                 40320.0,      5040.0,      720.0,      120.0,     24.0,
                                 6.0,          2.0,         1.0,        1.0};
    // Horner's scheme down to 1/0!, giving e^r, which ldexp scales by 2^k. For x = 1, k is 1 and r
    // is 0.307, so 1.359 * 2 = 2.718.
    for (double f : factorials) p = p * r + 1.0 / f;
    return std::ldexp(p, static_cast<int>(k));
}

double log(double x) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1)
    // Moves m into about [0.707, 1.414), centred on 1, so that s stays small. For x = 8, frexp
    // gives 0.5 and 4, which become 1 and 3; the result is then 3 ln 2. For x = 1 it is exactly 0.
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.172
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    for (int n = 21; n >= 3; n -= 2) p = p * s2 + 1.0 / n;
    // log m = 2 * atanh(s), with the leading 2s kept apart from the smaller terms.
    const double logM = 2.0 * s + 2.0 * s * s2 * p;
    // The small parts are summed first and the large exact product is added last, which keeps the
    // rounding error low.
    return e * kLn2High + (e * kLn2Low + logM);
}

double pow(double x, double y) {
    // Comes before the NaN test: a zero exponent or a base of 1 gives 1 even when the other
    // argument is NaN.
    if (y == 0 || x == 1) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool integral = std::isfinite(y) && std::nearbyint(y) == y;
    const bool odd = integral && std::fabs(std::fmod(y, 2.0)) == 1.0;
    // The sign of a zero base survives only for odd whole exponents: pow(-0, -3) is -infinity,
    // pow(-0, -2) is +infinity.
    if (x == 0) {
        const double magnitude = y > 0 ? 0.0 : kInf;
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (x < 0) {
        if (!integral) return kNaN;
        // log takes no negative argument, so the magnitude is computed and the sign restored for
        // odd exponents: pow(-2, 3) is about -8.
        const double r = exp(y * log(-x));
        return odd ? -r : r;
    }
    return exp(y * log(x));
}

}  // namespace yk::stable

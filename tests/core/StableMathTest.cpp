/*
 * Checks the project's own float math functions in three ways. A sweep over many inputs compares
 * them with the long double versions of the C library and limits the error to one unit in the last
 * place. Tables of special inputs fix the results at zeros, infinities, NaN and the ends of each
 * domain. The last test confirms that the ordinary std names give the same bits as these
 * functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/StableMath.h"

namespace {

namespace st = yk::stable;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gives the exact bit pattern, so a comparison also separates +0 from -0, which == treats as
// equal. The copy through memcpy avoids reading a float through a pointer of another type.
uint32_t bits(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Error in units of the last place of the float nearest the exact value.
double ulpError(float got, long double exact) {
    // The unit is the gap from this float to the next one away from zero, so it grows with the
    // size of the result.
    const float nearest = float(exact);
    const double ulp =
        double(std::nextafter(std::fabs(nearest), kInf)) - double(std::fabs(nearest));
    // Measured from the exact value, not from its rounded form, so even a perfectly rounded result
    // can show up to about 0.5.
    return double(std::fabs((long double)got - exact)) / ulp;
}

// One function to sweep, its reference and the inputs between from and to. Functions of two
// arguments appear with one of them held fixed.
struct Accuracy {
    std::string name;
    std::function<float(float)> stable;
    std::function<long double(long double)> exact;  // long double: not the functions replaced
    float from, to;
};

TEST(StableMath, FloatResultsStayWithinOneUnitInTheLastPlace) {
    // The ranges keep results within what a float can hold: exp(88) is about 1.7e38, below the
    // float maximum of about 3.4e38. The pow references widen 2.2f and 0.98f instead of using the
    // decimal numbers, so both sides compute with the same base or exponent.
    const std::vector<Accuracy> cases = {
        {"sin", [](float x) { return st::sin(x); }, [](long double x) { return sinl(x); }, -400,
         400},
        {"cos", [](float x) { return st::cos(x); }, [](long double x) { return cosl(x); }, -400,
         400},
        {"tan", [](float x) { return st::tan(x); }, [](long double x) { return tanl(x); }, -1.5f,
         1.5f},
        {"asin", [](float x) { return st::asin(x); }, [](long double x) { return asinl(x); }, -1,
         1},
        {"acos", [](float x) { return st::acos(x); }, [](long double x) { return acosl(x); }, -1,
         1},
        {"atan", [](float x) { return st::atan(x); }, [](long double x) { return atanl(x); }, -1e4f,
         1e4f},
        {"atan2 (y, -3)", [](float y) { return st::atan2(y, -3.0f); },
         [](long double y) { return atan2l(y, -3.0L); }, -50, 50},
        {"atan2 (2, x)", [](float x) { return st::atan2(2.0f, x); },
         [](long double x) { return atan2l(2.0L, x); }, -50, 50},
        {"exp", [](float x) { return st::exp(x); }, [](long double x) { return expl(x); }, -87, 88},
        {"log", [](float x) { return st::log(x); }, [](long double x) { return logl(x); }, 1e-30f,
         1e30f},
        {"pow (x, 2.2)", [](float x) { return st::pow(x, 2.2f); },
         [](long double x) { return powl(x, (long double)2.2f); }, 1e-3f, 1e3f},
        {"pow (0.98, y)", [](float y) { return st::pow(0.98f, y); },
         [](long double y) { return powl((long double)0.98f, y); }, -500, 500},
    };
    for (const Accuracy& c : cases) {
        double worst = 0;
        float worstAt = 0;
        const int n = 20000;
        for (int i = 0; i <= n; ++i) {
            // Both ends are included, giving 20001 evenly spaced inputs.
            const float x = c.from + (c.to - c.from) * float(i) / float(n);
            const long double exact = c.exact((long double)x);
            // The error in units is not meaningful for a result that is zero or beyond the float
            // range. The sine sweep meets this at its midpoint, where x is 0.
            if (!std::isfinite(float(exact)) || float(exact) == 0) continue;
            const double e = ulpError(c.stable(x), exact);
            // Keeps the input along with the error, so a failure names the point to look at.
            if (e > worst) worst = e, worstAt = x;
        }
        EXPECT_LE(worst, 1.0) << c.name << " at " << worstAt;
    }
}

TEST(StableMath, EdgesOfTheDomainGiveTheCLibrarysAnswers) {
    struct Case {
        std::string what;
        float got, expected;
    };
    const float pi = 3.14159265f, halfPi = 1.57079633f;
    // The zeros carry signs on purpose: atan2(+0, -0) is pi, while atan2(+0, +0) is 0. The exp
    // rows lie past both ends of the range, where the result becomes 0 or infinity. In pow, an
    // exponent of 0 or a base of 1 gives 1 even when the other argument is NaN.
    const std::vector<Case> cases = {
        {"atan2(+0, +0)", st::atan2(0.0f, 0.0f), 0.0f},
        {"atan2(+0, -0)", st::atan2(0.0f, -0.0f), pi},
        {"atan2(-0, -1)", st::atan2(-0.0f, -1.0f), -pi},
        {"atan2(1, 0)", st::atan2(1.0f, 0.0f), halfPi},
        {"atan2(-1, 0)", st::atan2(-1.0f, 0.0f), -halfPi},
        {"atan2(1, -inf)", st::atan2(1.0f, -kInf), pi},
        {"atan2(inf, inf)", st::atan2(kInf, kInf), pi / 4},
        {"atan2(-1, -1)", st::atan2(-1.0f, -1.0f), -3 * pi / 4},
        {"atan(inf)", st::atan(kInf), halfPi},
        {"asin(1)", st::asin(1.0f), halfPi},
        {"acos(-1)", st::acos(-1.0f), pi},
        {"acos(1)", st::acos(1.0f), 0.0f},
        {"exp(0)", st::exp(0.0f), 1.0f},
        {"exp(-200)", st::exp(-200.0f), 0.0f},
        {"exp(100)", st::exp(100.0f), kInf},
        {"log(1)", st::log(1.0f), 0.0f},
        {"log(0)", st::log(0.0f), -kInf},
        {"pow(x, 0)", st::pow(kNaN, 0.0f), 1.0f},
        {"pow(1, y)", st::pow(1.0f, kNaN), 1.0f},
        {"pow(-2, 3)", st::pow(-2.0f, 3.0f), -8.0f},
        {"pow(-2, 2)", st::pow(-2.0f, 2.0f), 4.0f},
        {"pow(0, -1)", st::pow(0.0f, -1.0f), kInf},
        {"pow(-0, -1)", st::pow(-0.0f, -1.0f), -kInf},
        {"pow(0, 2)", st::pow(0.0f, 2.0f), 0.0f},
        {"pow(2, 10)", st::pow(2.0f, 10.0f), 1024.0f},
        {"sin(0)", st::sin(0.0f), 0.0f},
        {"cos(0)", st::cos(0.0f), 1.0f},
    };
    // Exact equality, with no tolerance. It cannot tell -0 from +0, which is why the two signbit
    // checks follow.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_TRUE(std::signbit(st::atan2(-0.0f, 1.0f)));
    EXPECT_TRUE(std::signbit(st::sin(-0.0f)));
    // Kept apart from the table above because NaN compares unequal to everything, itself included.
    const std::vector<std::pair<std::string, float>> notANumber = {
        {"asin(1.5)", st::asin(1.5f)},
        {"acos(-2)", st::acos(-2.0f)},
        {"log(-1)", st::log(-1.0f)},
        {"pow(-2, 0.5)", st::pow(-2.0f, 0.5f)},
        {"sin(inf)", st::sin(kInf)},
        {"cos(nan)", st::cos(kNaN)},
        {"atan2(nan, 1)", st::atan2(kNaN, 1.0f)}};
    for (const auto& [what, v] : notANumber) EXPECT_TRUE(std::isnan(v)) << what;
}

// Whatever calls the C library's names (the game, glm, Bullet, Detour) gets these functions:
// without it, the simulation would drift between machines.
TEST(StableMath, TheCLibrarysNamesBindToTheStableFunctions) {
    volatile float vx = 0.7f, vy = -2.3f;  // not folded at compile time
    const float x = vx, y = vy;
    const float s = std::sin(x), c = std::cos(x);  // one angle: GCC makes this a sincosf
    // Bits are compared, not values within a tolerance, because a difference in the last bit is
    // enough for two machines to drift apart.
    EXPECT_EQ(bits(s), bits(st::sin(x)));
    EXPECT_EQ(bits(c), bits(st::cos(x)));
    EXPECT_EQ(bits(std::atan2(y, x)), bits(st::atan2(y, x)));
    EXPECT_EQ(bits(std::acos(x)), bits(st::acos(x)));
    EXPECT_EQ(bits(std::pow(x, y)), bits(st::pow(x, y)));
    EXPECT_EQ(bits(std::exp(y)), bits(st::exp(y)));
    // The double overloads are bound separately from the float ones, so they need a check of their
    // own.
    volatile double vd = 1.3;
    const double d = vd;
    EXPECT_EQ(std::sin(d), st::sin(d));
    EXPECT_EQ(std::atan2(d, -d), st::atan2(d, -d));
}

}  // namespace

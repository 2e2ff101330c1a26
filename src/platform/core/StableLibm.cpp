// The C library's elementary functions, replaced by the ones of StableMath.h for the whole
// program: the game's own calls, glm's and those of the physics and navigation libraries all
// bind to these definitions before the C library's (an executable's and its libraries' symbols
// come first), so the simulation gives the same bits on x86-64 and arm64. GCC turns a sin and a
// cos of one angle into sincos, so those are here too. Declared noexcept, as the C library's
// headers declare them.
#include "StableMath.h"

extern "C" {

float sinf(float x) noexcept {
    return yk::stable::sin(x);
}
float cosf(float x) noexcept {
    return yk::stable::cos(x);
}
float tanf(float x) noexcept {
    return yk::stable::tan(x);
}
float asinf(float x) noexcept {
    return yk::stable::asin(x);
}
float acosf(float x) noexcept {
    return yk::stable::acos(x);
}
float atanf(float x) noexcept {
    return yk::stable::atan(x);
}
float atan2f(float y, float x) noexcept {
    return yk::stable::atan2(y, x);
}
float expf(float x) noexcept {
    return yk::stable::exp(x);
}
float logf(float x) noexcept {
    return yk::stable::log(x);
}
float powf(float x, float y) noexcept {
    return yk::stable::pow(x, y);
}
void sincosf(float x, float* s, float* c) noexcept {
    *s = yk::stable::sin(x);
    *c = yk::stable::cos(x);
}

double sin(double x) noexcept {
    return yk::stable::sin(x);
}
double cos(double x) noexcept {
    return yk::stable::cos(x);
}
double tan(double x) noexcept {
    return yk::stable::tan(x);
}
double asin(double x) noexcept {
    return yk::stable::asin(x);
}
double acos(double x) noexcept {
    return yk::stable::acos(x);
}
double atan(double x) noexcept {
    return yk::stable::atan(x);
}
double atan2(double y, double x) noexcept {
    return yk::stable::atan2(y, x);
}
double exp(double x) noexcept {
    return yk::stable::exp(x);
}
double log(double x) noexcept {
    return yk::stable::log(x);
}
double pow(double x, double y) noexcept {
    return yk::stable::pow(x, y);
}
void sincos(double x, double* s, double* c) noexcept {
    *s = yk::stable::sin(x);
    *c = yk::stable::cos(x);
}
}

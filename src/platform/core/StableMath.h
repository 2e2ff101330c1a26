#pragma once

// Elementary functions that give the same bits on every machine. The C library's sinf, atan2f,
// powf... differ in their last bits between x86-64 and arm64 (and between x86-64 processors with
// and without fused multiply-add), so a simulation that calls them drifts apart and a replay no
// longer plays the same. These use only +, -, *, / and sqrt, which IEEE 754 rounds alike
// everywhere (built with -ffp-contract=off), and stay within about one unit in the last place of
// float results. Doubles are accurate to about 1e-15 relative.
namespace yk::stable {

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double log(double x);
double pow(double x, double y);

inline float sin(float x) {
    return float(sin(double(x)));
}
inline float cos(float x) {
    return float(cos(double(x)));
}
inline float tan(float x) {
    return float(tan(double(x)));
}
inline float asin(float x) {
    return float(asin(double(x)));
}
inline float acos(float x) {
    return float(acos(double(x)));
}
inline float atan(float x) {
    return float(atan(double(x)));
}
inline float atan2(float y, float x) {
    return float(atan2(double(y), double(x)));
}
inline float exp(float x) {
    return float(exp(double(x)));
}
inline float log(float x) {
    return float(log(double(x)));
}
inline float pow(float x, float y) {
    return float(pow(double(x), double(y)));
}

}  // namespace yk::stable
